// The picture of a run that stops before a step: taken before anything held is released,
// named beside the report, kept in the window's folder up to the last 20, and the report's
// summary of the stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/timing_report.h"
#include "core/encoding/cp1251.h"
#include "core/encoding/decimal.h"
#include "core/record/labels.h"
#include "playback/stop_picture.h"
#include "support/memory_fs.h"
#include "support/playback_rig.h"

namespace mavek::test {
namespace {

// PNG as the bytes "PNG" and the picture's size; a folder of names.
struct FakePictures : PictureFiles {
  std::vector<std::u16string> folder;
  std::u16string stamp = u"20270101-063000";
  bool encodes = true;
  std::string EncodePng(const PixelImage& p) override {
    if (!encodes) throw IoError(u"кодировщика нет");
    return "PNG " + std::to_string(p.width) + "x" + std::to_string(p.height);
  }
  std::u16string StopPictureFolder() override { return u"T:\\Mavek"; }
  std::vector<std::u16string> FilesIn(const std::u16string&, const std::u16string&) override { return folder; }
  void RemoveFile(const std::u16string& path) override {
    std::erase(folder, path.substr(std::u16string(u"T:\\Mavek\\").size()));
  }
  std::u16string LocalTimeStamp() override { return stamp; }
};

TEST(StopPicture, BesideTheReportItsNameWithoutTheExtension) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"out.tsv", u"out-stop.png"},
      {u"C:\\runs\\night.report.tsv", u"C:\\runs\\night.report-stop.png"},
      {u"C:\\runs\\out", u"C:\\runs\\out-stop.png"},
      {u"C:\\my.runs\\out", u"C:\\my.runs\\out-stop.png"},
      {u".tsv", u".tsv-stop.png"},
  };
  for (const auto& [report, picture] : cases) EXPECT_EQ(StopPictureBeside(report), picture);
}

// The screen as the stop found it: taken while the button the queue pressed is still down.
TEST(StopPicture, IsTakenBeforeTheHeldInputIsReleased) {
  PlaybackRig rig;
  rig.desktop.windows = {FakeWindow{7, Utf16ToCp1251(u"Блокнот")}};
  rig.desktop.windows[0].className = u"Notepad";
  rig.desktop.foreground = 7;
  rig.queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{5, 5, ecLeftDown, 0, MakeCaption(ecLeftDown, "")}));
  rig.queue.Append(std::make_unique<TQueueEvent>(TQueueEvent{0, 0, ecWaitWindow, 100, MakeCaption(ecWaitWindow, "x")}));
  struct Witness : StopPicture {
    using StopPicture::StopPicture;
    RecordingDesktop* desktop = nullptr;
    size_t callsAtCapture = 0;
    void Capture(const PlaybackStep& step, const TQueueEvent& event) override {
      callsAtCapture = desktop->OnlyCalls("mouse_event").size();
      StopPicture::Capture(step, event);
    }
  } witness(rig.desktop, rig.desktop);
  witness.desktop = &rig.desktop;
  WindowPlaybackReport report(rig.lstQueue, rig.values, rig.dialogs);
  PlaybackContext ctx{rig.queue, {1, 0}, rig.desktop, report, nullptr, &witness};
  EXPECT_FALSE(PlayQueue(ctx));
  ASSERT_TRUE(witness.Captured());
  EXPECT_EQ(witness.callsAtCapture, 2u) << "the move and the press, not yet the release";
  EXPECT_EQ(rig.desktop.OnlyCalls("mouse_event").size(), 3u);
  EXPECT_EQ(witness.step().index, 1);
  EXPECT_EQ(witness.code(), ecWaitWindow);
  EXPECT_EQ(witness.image().width, 1024);
  EXPECT_EQ(witness.image().height, 768);
  EXPECT_EQ(witness.frontTitle(), Utf16ToCp1251(u"Блокнот"));
  EXPECT_EQ(witness.frontClass(), u"Notepad");
}

TEST(StopPicture, TheWindowsFolderKeepsTheLastTwenty) {
  PlaybackRig rig;
  StopPicture picture(rig.desktop, rig.desktop);
  picture.Capture({}, TQueueEvent{});
  FakePictures pictures;
  MemoryFileSystem files;
  for (int i = 0; i < 25; ++i) pictures.folder.push_back(u"stop-20261231-" + ToDecimal16(100000 + i) + u".png");
  std::u16string why;
  const auto path = KeepStopPicture(picture, pictures, files, why);
  ASSERT_TRUE(path) << Utf16ToCp1251(why);
  EXPECT_EQ(*path, u"T:\\Mavek\\stop-20270101-063000.png");
  EXPECT_EQ(files.files.at(*path), (std::vector<uint8_t>{'P', 'N', 'G', ' ', '1', '0', '2', '4', 'x', '7', '6', '8'}));
  ASSERT_EQ(pictures.folder.size(), 20u);  // the oldest went
  EXPECT_EQ(pictures.folder.front(), u"stop-20261231-100005.png");
  // One that cannot be made says why, and writes nothing.
  pictures.encodes = false;
  pictures.stamp = u"20270101-063001";
  EXPECT_FALSE(KeepStopPicture(picture, pictures, files, why));
  EXPECT_EQ(why, u"Снимок экрана не записан в «T:\\Mavek\\stop-20270101-063001.png»: кодировщика нет");
  EXPECT_EQ(files.files.count(u"T:\\Mavek\\stop-20270101-063001.png"), 0u);
}

TEST(StopPicture, TheReportsSummaryNamesTheStepTheWindowInFrontAndThePicture) {
  TimingReport r;
  const TQueueEvent wait{0, 0, ecWaitWindow, 300, MakeCaption(ecWaitWindow, "x")};
  const PlaybackStep stopped{0, 1, 1, 2, 0, 0};
  r.Add(stopped, wait);
  r.MarkUnplayable(stopped);
  r.DescribeStop({ecWaitWindow, u"Не дождались окна «x» (0,3 с)", Utf16ToCp1251(u"Блокнот"), u"Notepad", u"out-stop.png"});
  const std::string text = r.Text();
  EXPECT_TRUE(text.ends_with("# late_over_1ms\t0\n"
                             "# stop_kind\twait-window\n"
                             "# stop_reason\tНе дождались окна «x» (0,3 с)\n"
                             "# front_window\tБлокнот\tNotepad\n"
                             "# stop_picture\tout-stop.png\n"
                             "# not_played\t1\t2\n"))
      << text;
}

}  // namespace
}  // namespace mavek::test
