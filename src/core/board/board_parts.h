#pragma once

#include "board/playback_runner.h"
#include "board/settings_flow.h"
#include "panel/column_buffer.h"
#include "platform/platform.h"
#include "playback/message_loader.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "playback/notice_runner.h"
#include "render/dot_strips.h"
#include "schedule/clock_picture.h"
#include "schedule/schedule_engine.h"
#include "settings/board_settings.h"
#include "text/board_fonts.h"
#include "text/text_stage.h"

namespace ledboard {

// The board's parts, wired to each other and to the platform: the one place that says who
// uses whom. The board owns one set; a test may make one to drive a single part. Each part
// keeps its own state behind its own interface.
struct BoardParts {
  explicit BoardParts(const Platform& platform)
      : settings(platform.store),
        fonts(platform.glyphs, platform.store, platform.codec),
        strips(platform.window),
        stage(columns, fonts, platform.window, platform.dialogs, platform.journal,
              platform.unattended),
        loader(platform.files, platform.window, platform.codec, platform.journal,
               platform.unattended),
        messages(loader, stage, strips, settings, platform.clock),
        clockPicture(stage, messages, columns, platform.window, platform.clock),
        noticeRunner(columns, messages, notices, stage, settings, platform.window, platform.clock,
                     platform.threads),
        flow(settings, fonts, strips, columns, stage, platform.dialogs, platform.window,
             platform.store),
        playback(columns, messages, notices, settings, flow, stage, platform.window, platform.clock,
                 platform.threads),
        schedule(columns, messages, notices, noticeRunner, clockPicture, stage, settings,
                 platform.window, platform.clock, platform.threads) {}

  BoardSettings settings;
  BoardFonts fonts;
  ColumnBuffer columns;
  DotStrips strips;
  TextStage stage;
  MessageLoader loader;
  MessagePreparation messages;
  NoticeQueue notices;
  ClockPicture clockPicture;
  NoticeRunner noticeRunner;
  SettingsFlow flow;
  PlaybackRunner playback;
  ScheduleEngine schedule;  // last of all: it stops its worker before the rest goes
};

}  // namespace ledboard
