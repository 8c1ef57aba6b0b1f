#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace ledboard {

// The user's own message folder: "ledboard" in the documents folder (the home folder when
// there is none).
QString UserMessageFolder();

// The folder the board reads, as an absolute path whose links are kept, so that each read
// follows them afresh: a given path as it stands, a relative one (or none, for the working
// directory) taken from the working directory as the shell that started the board names it
// ($PWD, where that is the working directory), so that a board started inside a folder that a
// link leads to follows the link too.
QString GivenFolderPath(const QString& given);

// The folder a command line names: the user's own (prepared as below) or the given one as
// GivenFolderPath takes it. Nothing, with why, when the user's folder cannot be made.
std::optional<QString> ChosenMessageFolder(const std::string& given, bool userFolder, QString* why);

// Makes the folder when it is missing and fills the new folder with the sample messages; a
// folder that exists is left as it is, so samples the user deleted stay deleted. Samples are looked
// for next to the program (../share/ledboard/examples) and in the data folders (ledboard/examples).
// Returns false, with why, when the folder cannot be made.
bool PrepareMessageFolder(const QString& folder, QString* why);

}  // namespace ledboard
