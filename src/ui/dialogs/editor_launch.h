#pragma once

#include <QString>

namespace ledboard {

// Starts the desktop's application for a message file, detached: the board neither waits for
// it nor hears of it again, so quitting the board leaves the editor open and says nothing.
// An empty file (one 編集 has just made) goes to the application for plain text, where the
// desktop has one, since xdg-open's own lookup takes an empty file for inode/x-empty and finds
// nothing. Returns false when no application can be started.
bool LaunchEditor(const QString& path);

}  // namespace ledboard
