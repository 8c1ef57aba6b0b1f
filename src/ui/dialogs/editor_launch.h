#pragma once

#include <QString>
#include <functional>

namespace ledboard {

// Starts the desktop's application for a message file on its own: the board never waits for
// it, and quitting the board leaves the editor open. An empty file (one 編集 has just made)
// goes to the application for plain text, where the desktop has one, since xdg-open's own
// lookup takes an empty file for inode/x-empty and finds nothing. Returns false when no
// application can be started; failed is called later (on this thread) when the one started
// ends with an error, as xdg-open does when the handler it found is not there.
bool LaunchEditor(const QString& path, std::function<void()> failed);

}  // namespace ledboard
