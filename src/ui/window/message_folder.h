#pragma once

#include <QString>
#include <QStringList>

namespace ledboard {

// The user's own message folder: "ledboard" in the documents folder (the home folder when
// there is none).
QString UserMessageFolder();

// Makes the folder when it is missing and copies into it every sample message it does not
// hold yet; a file already there is never overwritten. Samples are looked for next to the
// program (../share/ledboard/examples) and in the data folders (ledboard/examples). Returns
// false, with why, when the folder cannot be made.
bool PrepareMessageFolder(const QString& folder, QString* why);

}  // namespace ledboard
