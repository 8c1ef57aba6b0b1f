// Arbitrary settings files (up to 6400 bytes) through the real store and every part that reads
// them: the fonts, the strips' colours, a pass of a standard and a split message, the schedule's
// lists and its catch-up at two times of day, and a save of what the settings dialog hands back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/board_parts.h"
#include "fakes/fake_platform.h"
#include "fuzz/fuzz_file.h"
#include "qt/qt_settings_store.h"

using namespace ledboard;
using namespace ledboard::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 6400) return 0;
  const FuzzFile& file = FuzzFile::Named("ledboard.conf");
  file.Write(data, size);
  // The copy the store keeps of a file it could not read: each input starts without one.
  std::remove((file.Path() + ".unreadable").c_str());

  QtSettingsStore store(QtSettingsStore::IniFile{QString::fromStdString(file.Path())});
  FakeBoard board;
  board.files.PutAllMessages("AB", "H", "abc");
  Platform platform = board.MakePlatform();
  Platform withStore{
      platform.window, platform.clock,   store,          platform.glyphs,  platform.dialogs,
      platform.files,  platform.threads, platform.codec, platform.journal, platform.unattended};
  BoardParts parts(withStore);
  parts.strips.Build();
  parts.messages.ShowStandardColors();
  parts.messages.Standard(1);
  parts.messages.ShowSplitColors();
  parts.messages.Split(1);
  // The schedule's inline worker ends at its first step.
  board.clock.onSleep = [&parts](uint32_t) { parts.schedule.EndRun(); };
  for (const int hour : {0, 12}) {
    board.clock.Set(2026, 3, 1, hour, 30, 0);
    parts.schedule.Start();
    parts.schedule.Tick(false);
    parts.schedule.Pause();
  }
  board.dialogs.settings = [](SettingsValues&) { return true; };
  parts.flow.Run();
  parts.schedule.Finish();
  return 0;
}
