#pragma once

#include <QFont>
#include <QFontDialog>
#include <QString>
#include <QStringList>

#include "model/font_description.h"

namespace ledboard {

class DialogServices;

// Whether a style's name is a family's plain face ("Regular", "Roman", "Book", ...).
bool IsRegularStyleName(const QString& style);
// Whether a style's name says it is narrower or wider than the plain face ("Condensed", ...).
bool NamesAWidth(const QString& style);

// The font dialog of the settings: Qt's own, drawn by Qt, with what the board needs of it. It
// opens on the style the description asks for and, when another family is picked, on that
// family's regular style; its sample shows Japanese beside Latin; and it refuses (with a word)
// a family whose name has no code page 932 form, which the settings cannot keep.
class FontChoiceDialog : public QFontDialog {
 public:
  FontChoiceDialog(const QFont& initial, DialogServices& services, QWidget* owner = nullptr);

  // The family a font dialog's entry stands for, without a foundry tag ("Nimbus Roman [urw]").
  static QString PlainFamily(const QString& family);
  // Whether the settings can keep the family's name (it has a code page 932 form).
  static bool KeepableFamily(const QString& family);
  // Each family once, without the foundry tags Qt lists two makers' faces of it with ("C059
  // [urw]", "C059 [UKWN]"), in the order first seen.
  static QStringList FamiliesOnce(const QStringList& families);

 protected:
  void done(int result) override;

 private:
  // Selects the family's style nearest to italic and weight (an upright one of normal width
  // for the regular style).
  void SelectStyle(bool italic, int weight);
  // The dialog's family list as FamiliesOnce makes it.
  void ListFamiliesOnce();

  DialogServices& services_;
  QString family_;
};

// Runs the font dialog on a description: true on OK. A pick that leaves the font as it was
// keeps the description as it is, its stored face name included.
bool ChooseFontFor(DialogServices& services, QWidget* owner, FontDescription& font);

}  // namespace ledboard
