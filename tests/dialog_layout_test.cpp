/*
 * Shows each dialog with fake services and measures the geometry of its widgets, so that a layout
 * that breaks at some font size or resolution fails with readable text. A test fills the dialog's
 * controls first, because its values decide which controls are visible, and then hands it to the
 * fixture's check. That check shows the dialog, collects a list of problems and hides it again. An
 * empty list is a pass; otherwise each problem becomes one line of the failure message.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <memory>
#include <sstream>

#include "dialogs/color_choice_dialog.h"
#include "dialogs/dialog_font.h"
#include "dialogs/mode_select_dialog.h"
#include "dialogs/schedule_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/up_down_control.h"
#include "fakes/fake_dialog_services.h"

namespace ledboard::testing {
namespace {

// A widget is at most one of the three kinds, so at most one cast sets the text; any other widget
// prints an empty one. A label "A" at 10,20 of size 80x16 reads: QLabel "A" at 10,20 80x16.
std::string Describe(const QWidget* w) {
  std::ostringstream out;
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  const QRect r = w->geometry();
  out << w->metaObject()->className() << " \"" << text.toStdString() << "\" at " << r.x() << ","
      << r.y() << " " << r.width() << "x" << r.height();
  return out.str();
}

// Looks one way only: `a` must be the spin control and `b` its edit. The caller doesn't know which
// of a pair is the spin, so it asks both ways round.
bool Buddies(const QWidget* a, const QWidget* b) {
  auto* spin = dynamic_cast<const UpDownControl*>(a);
  return spin != nullptr && spin->Buddy() == b;
}

// What a person would see wrong in a dialog: controls that overlap (a group frame and the
// controls inside it excepted, and a spin control on its edit's edge), a control that reaches
// outside the dialog or the group frame it lies in, a text that does not fit its control, a
// caption wider than the dialog.
std::vector<std::string> LayoutProblems(QWidget& dialog) {
  std::vector<std::string> problems;
  std::vector<QWidget*> controls;
  std::vector<QGroupBox*> groups;
  // Direct children only: their geometries are all in the dialog's coordinates and can be compared
  // without mapping. The group frames are therefore siblings of the controls drawn inside them,
  // not their parents.
  for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Asks whether the child would show with the dialog, so controls hidden for the current mode
    // don't count as overlapping the ones shown in their place.
    if (!child->isVisibleTo(&dialog)) continue;
    if (auto* g = qobject_cast<QGroupBox*>(child)) {
      groups.push_back(g);
    } else {
      controls.push_back(child);
    }
  }
  const QRect inside = dialog.rect();
  for (QWidget* c : controls) {
    if (!inside.contains(c->geometry())) problems.push_back("outside the dialog: " + Describe(c));
    for (QGroupBox* g : groups) {
      // The centre decides which frame a control belongs to. A control from x 90 to 119 has its
      // centre at 104: in a frame that ends at 109 it is reported, in one that ends at 99 it isn't
      // taken as a member.
      if (g->geometry().contains(c->geometry().center()) && !g->geometry().contains(c->geometry()))
        problems.push_back("outside its frame: " + Describe(c) + " in " + Describe(g));
    }
  }
  for (QGroupBox* g : groups) {
    if (!inside.contains(g->geometry())) problems.push_back("outside the dialog: " + Describe(g));
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (Buddies(a, b) || Buddies(b, a)) continue;
      // Rectangles that only touch don't intersect: one at x 0 with width 10 ends at pixel 9, so a
      // neighbour at x 10 passes.
      if (a->geometry().intersects(b->geometry()))
        problems.push_back("overlap: " + Describe(a) + " and " + Describe(b));
    }
  }
  // Frames are compared only with each other, since a control inside a frame always intersects it.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t j = i + 1; j < groups.size(); ++j) {
      if (groups[i]->geometry().intersects(groups[j]->geometry()))
        problems.push_back("overlap: " + Describe(groups[i]) + " and " + Describe(groups[j]));
    }
  }
  for (QWidget* c : controls) {
    auto* label = qobject_cast<QLabel*>(c);
    if (label != nullptr && label->wordWrap()) {
      // A wrapped text may be wider than its label, so its height at the present width is what
      // must fit; the width test below would report it wrongly.
      if (label->heightForWidth(label->width()) > label->height())
        problems.push_back("text cut off: " + Describe(c));
      continue;
    }
    if (TextWidth(*c) > c->width()) problems.push_back("text cut off: " + Describe(c));
  }
  if (dialog.width() < CaptionWidth(dialog))
    problems.push_back("caption cut off: " + dialog.windowTitle().toStdString());
  return problems;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class DialogLayoutTest : public ::testing::Test {
 protected:
  void Check(QWidget& dialog) {
    dialog.show();  // the hidden controls of a mode are hidden by now
    // The streamed part runs only on failure, so the second LayoutProblems call costs nothing on a
    // pass. It needs the dialog still shown, hence hide() comes last.
    EXPECT_TRUE(LayoutProblems(dialog).empty())
        << dialog.windowTitle().toStdString() << " at " << dpi << " dpi:\n"
        << Lines(LayoutProblems(dialog));
    dialog.hide();
  }
  FakeDialogServices services;
  // Only labels the failure message and is 0 when the variable is unset; it doesn't change the
  // resolution.
  const int dpi = qEnvironmentVariableIntValue("LEDBOARD_TEST_DPI");
};

TEST_F(DialogLayoutTest, TheSettingsDialogInNormalMode) {
  SettingsDialog dialog(services);
  SettingsValues values;
  values.settings.scheduleMode = 0;
  dialog.SetValues(values);
  dialog.PrepareControls();
  Check(dialog);
}

TEST_F(DialogLayoutTest, TheSettingsDialogInScheduleMode) {
  SettingsDialog dialog(services);
  SettingsValues values;
  values.settings.scheduleMode = 1;
  dialog.SetValues(values);
  dialog.PrepareControls();
  Check(dialog);
}

TEST_F(DialogLayoutTest, TheColourDialog) {
  ColorChoiceDialog dialog;
  Check(dialog);
}

TEST_F(DialogLayoutTest, TheScheduleDialog) {
  ScheduleDialog dialog(services);
  dialog.WriteControls();
  Check(dialog);
}

TEST_F(DialogLayoutTest, TheModeDialog) {
  ModeSelectDialog dialog({});
  Check(dialog);
}

}  // namespace
}  // namespace ledboard::testing
