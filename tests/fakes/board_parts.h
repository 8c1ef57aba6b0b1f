#pragma once

#include "fakes/fake_platform.h"

namespace ledboard::testing {

// The board's parts wired as the board wires them, on the fakes of a FakeBoard, so that a test
// can drive one part through its own interface. Made after the test has filled the store.
struct BoardParts {
  explicit BoardParts(FakeBoard& f, bool realThreads = false)
      : settings(f.store),
        fonts(f.glyphs, f.store, f.codec),
        strips(f.window),
        stage(columns, fonts, f.window, f.dialogs),
        loader(f.files, f.window, f.codec),
        messages(loader, stage, strips, settings, f.clock),
        clockPicture(stage, messages, columns, f.window, f.clock),
        cycle(columns, messages, settings, f.window, f.clock),
        flow(settings, fonts, strips, columns, stage, f.dialogs, f.window),
        schedule(columns, messages, clockPicture, stage, settings, f.window, f.clock,
                 realThreads ? static_cast<ThreadStarter&>(f.realThreads)
                             : static_cast<ThreadStarter&>(f.inlineThreads)) {
    strips.Build();
  }

  BoardSettings settings;
  BoardFonts fonts;
  ColumnBuffer columns;
  DotStrips strips;
  TextStage stage;
  MessageLoader loader;
  MessagePreparation messages;
  ClockPicture clockPicture;
  PlaybackCycle cycle;
  PlaybackGate gate;
  SettingsFlow flow;
  ScheduleEngine schedule;
};

}  // namespace ledboard::testing
