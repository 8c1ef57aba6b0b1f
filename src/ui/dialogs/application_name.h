#pragma once

#include <QCoreApplication>
#include <QString>

namespace ledboard {

// The application's name: the program's file name, which the settings file is named after
// too. The caption of the board's own message boxes.
inline QString ApplicationName() { return QCoreApplication::applicationName(); }

}  // namespace ledboard
