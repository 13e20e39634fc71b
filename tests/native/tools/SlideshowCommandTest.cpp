/*
 * Runs the saverpkg slideshow command as a separate process on scratch folders and checks what it
 * reports and builds. PhotoFolder lays out photos the way devices leave them, along with damaged
 * files and files that are not pictures. It also provides an engine and a WAV outside the photos
 * folder. Results are read back from stdout and from `info --json`, where the checks cover the
 * order, kinds and fields of the scene items. Failure cases check that an existing output file is
 * left as it was and that no stray files remain in the scratch folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "PhotoFixtures.h"
#include "ToolTestSupport.h"
#include "package/EngineLayout.h"

namespace saver::tool::testing {
namespace {

// A folder of photos as a camera and a phone leave them, with a few things that are not photos.
struct PhotoFolder {
  ScratchFolder scratch;
  // This member is initialised from `scratch`, so `scratch` must stay declared before it.
  std::filesystem::path photos = scratch / "photos";

  PhotoFolder() {
    std::filesystem::create_directories(photos / "phone");
    // IMG_10 is upright. IMG_2 carries orientation 6 and, at a height of 32, turns without loss.
    // The PNG is one folder down, which shows that subfolders are searched.
    WriteBytes(photos / "IMG_10.jpg", JpegOf(Quadrants(64, 48)));
    WriteBytes(photos / "IMG_2.jpg", WithExif(JpegOf(Quadrants(64, 32)), 6));
    WriteBytes(photos / "phone" / "shot.png", PngOf(Quadrants(40, 30)));
    const Bytes jpeg = JpegOf(Quadrants(64, 48));
    // Half of a valid JPEG is still recognised, so it is reported as damaged rather than as not a
    // picture.
    WriteBytes(photos / "damaged.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)));
    WriteBytes(photos / "notes.txt", Bytes{'h', 'i', '\n'});
    // The engine and the tune sit beside the photos folder, not inside it, so they are never
    // counted as skipped files.
    WriteBytes(scratch / "engine.scr", MakePaddedEngine());
    WriteBytes(scratch / "tune.wav", MakeWav());
  }
  std::string Engine() const { return (scratch / "engine.scr").string(); }
  std::string Output() const { return (scratch / "show.scr").string(); }
  ToolRun Run(std::vector<std::string> extra) const {
    // Every run names this folder, the output file and the engine; the extra options go after
    // them.
    std::vector<std::string> words = {"slideshow", photos.string(), "-o", Output(), "--engine", Engine()};
    words.insert(words.end(), extra.begin(), extra.end());
    return RunSaverpkg(words);
  }
};

// The recorded names of the show's pictures, in show order, from `info --json`.
std::vector<std::string> PictureNames(const Json& info) {
  std::vector<std::string> names;
  for (const Json& item : info["items"]) {
    // Only picture items are collected, giving the file names recorded for the show's photos.
    if (item["kind"] == "picture") names.push_back(item["file"].get<std::string>());
  }
  return names;
}

std::vector<std::string> Kinds(const Json& info) {
  std::vector<std::string> kinds;
  for (const Json& item : info["items"]) kinds.push_back(item["kind"].get<std::string>());
  return kinds;
}

TEST(SlideshowCommand, MakesAShowOfEveryUsablePhotoAndNamesWhatItSkipped) {
  PhotoFolder folder;
  const ToolRun run = folder.Run({"--seconds", "2.5", "--effect", "slide in from the top"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("warning: " + (folder.photos / "damaged.jpg").string() + ": skipped: damaged"),
            std::string::npos) << run.out;
  EXPECT_NE(run.out.find("warning: skipped 1 file that is not a picture: 1 .txt"), std::string::npos) << run.out;
  // IMG_2 is turned, while IMG_10 and the PNG are kept.
  EXPECT_NE(run.out.find("3 photos (2 kept as they were, 1 turned upright losslessly, 0 reduced)"), std::string::npos)
      << run.out;
  // The two skipped files are damaged.jpg and notes.txt.
  EXPECT_NE(run.out.find("2 files skipped"), std::string::npos);
  EXPECT_EQ(RunSaverpkg({"check", folder.Output()}).exit_code, 0);

  const Json info = InfoJson(folder.Output());
  // Natural order of the paths: IMG_2 before IMG_10, the phone's folder after them.
  EXPECT_EQ(PictureNames(info), (std::vector<std::string>{"photo-0001.jpg", "photo-0002.jpg", "photo-0003.png"}));
  // The layout is a fill, then an endless loop in which each photo gets picture, show_image, delay
  // and fill items. So items[2] is the first picture, items[3] shows it and items[4] is its delay.
  std::vector<std::string> expected = {"fill", "loop_start"};
  for (int i = 0; i < 3; ++i) {
    expected.insert(expected.end(), {"picture", "show_image", "delay", "fill"});
  }
  expected.push_back("loop_end");
  EXPECT_EQ(Kinds(info), expected);
  const Json& show = info["items"][3];
  // The effect named on the command line is recorded by number, here 21.
  EXPECT_EQ(show["path"]["effect"], 21);
  EXPECT_EQ(info["items"][2]["fit_to_screen"], true);
  EXPECT_EQ(info["items"][2]["keep_aspect"], true);
  // --seconds 2.5 becomes a 2500 ms delay.
  EXPECT_EQ(info["items"][4]["duration"], 2500);
  EXPECT_EQ(info["items"].back()["endless"], true);
}

// A folder of real photos holds metadata, videos and pictures of formats not read: they are
// counted in one line by format and one by extension, a damaged picture alone gets a warning of
// its own, and --verbose lists the files counted.
TEST(SlideshowCommand, CountsFilesThatAreNotPicturesInsteadOfWarningOfEach) {
  PhotoFolder folder;
  std::filesystem::remove(folder.photos / "notes.txt");
  const std::string json = "{\"title\": \"IMG_10.jpg\"}";
  // These three .json files are counted by extension only. Without --verbose, their names must not
  // appear in the output.
  for (int i = 0; i < 3; ++i) WriteBytes(folder.photos / ("IMG_" + std::to_string(i) + ".jpg.json"), Bytes(json.begin(), json.end()));
  WriteBytes(folder.photos / "desktop.ini", Bytes{'[', ']', '\n'});
  const std::string heic = std::string("\0\0\0\x18", 4) + "ftypheic" + std::string(4, '\0') + "mif1heic";
  // The expected warning counts this file as a picture in HEIC format, a format that is not read.
  WriteBytes(folder.photos / "phone" / "IMG_5.HEIC", Bytes(heic.begin(), heic.end()));

  const ToolRun run = folder.Run({});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    // Each search starts one character past the previous match, so every occurrence is counted.
    for (std::size_t at = run.out.find(text); at != std::string::npos; at = run.out.find(text, at + 1)) ++n;
    return n;
  };
  // The three warnings are the damaged JPEG, the HEIC line and the line counting files that are
  // not pictures.
  EXPECT_EQ(count("warning: "), 3u) << run.out;
  EXPECT_EQ(count("damaged.jpg: skipped: damaged (JPEG decoder: "), 1u) << run.out;
  EXPECT_EQ(count("warning: skipped 1 picture in HEIC format, which is not read\n"), 1u) << run.out;
  EXPECT_EQ(count("warning: skipped 4 files that are not pictures: 3 .json, 1 .ini\n"), 1u) << run.out;
  EXPECT_EQ(count(".jpg.json"), 0u) << run.out;
  // The six skipped files are damaged.jpg, IMG_5.HEIC, the three .json files and desktop.ini.
  EXPECT_NE(run.out.find("6 files skipped"), std::string::npos) << run.out;

  const ToolRun verbose = folder.Run({"--verbose"});
  ASSERT_EQ(verbose.exit_code, 0) << verbose.err;
  // --verbose lists each counted file on its own line, indented by two spaces.
  EXPECT_NE(verbose.out.find("  " + (folder.photos / "phone" / "IMG_5.HEIC").string() + "\n"), std::string::npos)
      << verbose.out;
  EXPECT_NE(verbose.out.find("  " + (folder.photos / "IMG_1.jpg.json").string() + "\n"), std::string::npos)
      << verbose.out;
}

// The show time at which `render` says the first transition ended, in seconds; -1 when it says none.
double FirstTransitionEnd(const std::string& render_output) {
  const std::string said = "transition 1 ended at ";
  const std::size_t at = render_output.find(said);
  // stod reads the number at the start and stops at the text after it.
  return at == std::string::npos ? -1.0 : std::stod(render_output.substr(at + said.size()));
}

TEST(SlideshowCommand, TransitionsLastTheAskedTimeOnAFullHdScreen) {
  // Rendered on the virtual clock, where only the waits take time: each effect's own count of
  // waits at the photo's size (a 4:3 photo fitted to 1920 x 1080 covers 1440 x 1080) decides its
  // speed. The fades keep whole milliseconds a level (1.53 s for 1.5 s). The cell patterns (17
  // to 20) and the spirals (75, 76) wait about 100,000 and 170,000 times at that size, and one
  // step of the speed value adds 0.01 ms to every wait: about 1.0 or 2.0 s, nothing between.
  const struct {
    const char* effect;
    double seconds;
  } cases[] = {
      {"4", 1.5},  {"6", 1.5},  {"13", 0.8}, {"17", 2.0}, {"21", 1.5}, {"40", 3.0},
      {"45", 1.5}, {"62", 1.5}, {"66", 1.5}, {"75", 2.0}, {"79", 1.5}, {"82", 1.5}, {"84", 1.5},
  };
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "photos");
  WriteBytes(scratch / "photos" / "photo.jpg", JpegOf(Quadrants(64, 48)));
  WriteBytes(scratch / "engine.scr", MakePaddedEngine());
  // Each effect is built with the asked transition time and an editable scene, then rendered at
  // 1920 x 1080 and 1 fps for 8 s. The frames are not examined; only the reported end of the first
  // transition is.
  for (const auto& c : cases) {
    const std::string scene = (scratch / "show.json").string();
    const ToolRun made = RunSaverpkg({"slideshow", (scratch / "photos").string(), "-o", (scratch / "show.scr").string(),
                                      "--engine", (scratch / "engine.scr").string(), "--effect", c.effect,
                                      "--transition", std::to_string(c.seconds), "--scene", scene});
    ASSERT_EQ(made.exit_code, 0) << c.effect << ": " << made.err;
    const ToolRun rendered = RunSaverpkg({"render", scene, "-o", (scratch / "frames").string(), "--size",
                                          "1920x1080", "--seconds", "8", "--fps", "1"});
    ASSERT_EQ(rendered.exit_code, 0) << c.effect << ": " << rendered.err;
    // The tolerance is a quarter of the asked time, for example ±0.375 s around 1.5 s, which
    // covers the 1.53 s of the fades.
    EXPECT_NEAR(FirstTransitionEnd(rendered.out), c.seconds, c.seconds / 4) << "effect " << c.effect << "\n"
                                                                              << rendered.out;
  }
}

TEST(SlideshowCommand, DrawsEachPhotosTransitionAndItsSpeedWhenBuilt) {
  PhotoFolder folder;
  // Twelve extra photos give enough show_image items to draw more than five different effects.
  for (int i = 0; i < 12; ++i) WriteBytes(folder.photos / ("extra" + std::to_string(i) + ".jpg"), JpegOf(Quadrants(64, 48)));
  ASSERT_EQ(folder.Run({}).exit_code, 0);
  const Json info = InfoJson(folder.Output());
  std::set<int> effects;
  for (const Json& item : info["items"]) {
    if (item["kind"] != "show_image") continue;
    const int effect = item["path"]["effect"].get<int>();
    effects.insert(effect);
    // Not the unpaced 4 x 4 dissolve, not the fade to black that never shows the photo.
    EXPECT_TRUE(effect >= 4 && effect <= 87 && effect != 5 && effect != 65) << effect;
    // Each chosen effect must have its speed set for the photo rather than left at 100.
    EXPECT_NE(item["path"]["speed"], 100) << "effect " << effect << " kept the default speed";
  }
  EXPECT_GT(effects.size(), 5u);
  // The same photos make the same saver.
  const Bytes first = ReadBytes(folder.Output());
  // Building again from the same photos must give an identical file, so the effect choice does not
  // vary between runs.
  ASSERT_EQ(folder.Run({}).exit_code, 0);
  EXPECT_EQ(ReadBytes(folder.Output()), first);
}

TEST(SlideshowCommand, StartsTheMusicOnceAndTypesTheTitleBeforeThePhotos) {
  PhotoFolder folder;
  const ToolRun run = folder.Run({"--music", (folder.scratch / "tune.wav").string(), "--title", "Sommer på Øland"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json info = InfoJson(folder.Output());
  const std::vector<std::string> kinds = Kinds(info);
  // The music items come first, outside the loop, so the music starts once. The title's fill,
  // text, show_image, delay and fill come next, and only then the photo loop.
  const std::vector<std::string> start = {"media", "play_media", "fill", "text", "show_image", "delay", "fill",
                                          "loop_start"};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), kinds.begin())) << info.dump();
  EXPECT_EQ(info["items"][0]["media"], "wav");
  // The play_media item repeats the tune.
  EXPECT_EQ(info["items"][1]["loop"], true);
  EXPECT_EQ(info["items"][3]["text"], "Sommer på Øland");
  // The title is shown with the typewriter option.
  EXPECT_EQ(info["items"][4]["path"]["typewriter"], true);
}

TEST(SlideshowCommand, WritesAnEditableSceneThatBuildsTheSamePackage) {
  PhotoFolder folder;
  const std::string scene = (folder.scratch / "show.json").string();
  ASSERT_EQ(folder.Run({"--scene", scene, "--music", (folder.scratch / "tune.wav").string()}).exit_code, 0);
  // The scene's files go in a folder named after the scene, beside it.
  EXPECT_TRUE(std::filesystem::exists(folder.scratch / "show-files" / "photo-0001.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder.scratch / "show-files" / "music.wav"));
  const std::string package = (folder.scratch / "show.pkg").string();
  ASSERT_EQ(RunSaverpkg({"build", scene, "-o", package}).exit_code, 0);
  const Bytes saver = ReadBytes(folder.Output());
  // The saver holds the package bytes from kPackageOffset up to, but not including, its last byte.
  EXPECT_EQ(Bytes(saver.begin() + kPackageOffset, saver.end() - 1), ReadBytes(package));
}

TEST(SlideshowCommand, OrdersByDateTakenOrShufflesTheSameWayForASeed) {
  PhotoFolder folder;
  // Taken in the opposite order of their names.
  WriteBytes(folder.photos / "IMG_10.jpg", WithExif(JpegOf(Quadrants(16, 16)), 1, "2020:01:01 10:00:00"));
  WriteBytes(folder.photos / "IMG_2.jpg", WithExif(JpegOf(Quadrants(32, 32)), 1, "2021:01:01 10:00:00"));
  std::filesystem::remove(folder.photos / "phone" / "shot.png");
  ASSERT_EQ(folder.Run({"--order", "date"}).exit_code, 0);
  const Json by_date = InfoJson(folder.Output());
  EXPECT_EQ(by_date["items"][2]["data_size"], std::filesystem::file_size(folder.photos / "IMG_10.jpg"));

  // Eight more photos of different widths make different bytes, so the shuffled order shows in the
  // saver file.
  for (int i = 0; i < 8; ++i) WriteBytes(folder.photos / ("extra" + std::to_string(i) + ".jpg"), JpegOf(Quadrants(16 + i, 16)));
  ASSERT_EQ(folder.Run({"--shuffle", "11"}).exit_code, 0);
  const Bytes first = ReadBytes(folder.Output());
  ASSERT_EQ(folder.Run({"--shuffle", "11"}).exit_code, 0);
  EXPECT_EQ(ReadBytes(folder.Output()), first);
  ASSERT_EQ(folder.Run({}).exit_code, 0);
  // The natural order must differ from seed 11's order, so the seed actually reorders the photos.
  EXPECT_NE(ReadBytes(folder.Output()), first);
}

TEST(SlideshowCommand, FailsWithoutTouchingTheOutputWhenNothingCanBeShown) {
  PhotoFolder folder;
  // Every failing run below must leave this file's three bytes exactly as they are.
  WriteBytes(folder.Output(), Bytes{'o', 'l', 'd'});
  ScratchFolder empty_folder;
  // A folder holding only a text file gives "1 files given" and no usable photo.
  WriteBytes(empty_folder / "readme.txt", Bytes{'x'});
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"slideshow", empty_folder.Path().string(), "-o", folder.Output(), "--engine", folder.Engine()},
       "no usable photo among the 1 files given"},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--music",
        (folder.photos / "notes.txt").string()},
       "cannot be read as music"},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--music",
        (folder.scratch / "missing.mp3").string()},
       "missing.mp3: cannot open"},
      {{"slideshow", (folder.scratch / "nothing").string(), "-o", folder.Output(), "--engine", folder.Engine()},
       "no such file or folder"},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--effect", "wobble"},
       "--effect: unknown effect \"wobble\""},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--transition", "soon"},
       "--transition: expected a number of seconds from 0 to 600, got \"soon\""},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--max-size", "big"},
       "--max-size: expected WIDTHxHEIGHT"},
      {{"slideshow", folder.photos.string(), "-o", folder.Output(), "--engine", folder.Engine(), "--title", "日本"},
       "--title"},
  };
  // Every case must exit with 1, print its message on stderr and leave the old output untouched.
  for (const Case& c : cases) {
    const ToolRun run = RunSaverpkg(c.words);
    EXPECT_EQ(run.exit_code, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(folder.Output()), (Bytes{'o', 'l', 'd'})) << c.message;
  }
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.scratch.Path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  // After all the failures, the scratch folder holds only what PhotoFolder made plus the old
  // show.scr, so no failed run left a file behind.
  EXPECT_EQ(left, (std::vector<std::string>{"engine.scr", "photos", "show.scr", "tune.wav"}));
}

}  // namespace
}  // namespace saver::tool::testing
