/*
 * Tests for the show's media players under Wine: temporary media files, MCI file names outside the
 * ANSI code page, sequencer notifications, blocking, looping and muted starts of WAV, MP3, MIDI,
 * AVI and Flash media, the pointer, the keyboard focus and the release at the end of a show. The
 * fixture makes a visible popup window as the screen and a manual-reset stop event, and builds the
 * players on demand through Players(). TearDown destroys the players before the window, then
 * compares the "Ssd" files in the temporary folder and the live handle count with what SetUp
 * recorded. Blocking starts run on a second thread, as the scene thread makes them, while the main
 * thread polls with Eventually, which keeps its own windows answering messages. FlashPlayersTest
 * also registers the control DLL beside the test executable as the Flash class's in-process server
 * for each test and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MediaFixtures.h"
#include "SwfFixture.h"
#include "base/MessageLog.h"
#include "base/UserMessages.h"
#include "base/win/ScopedWin.h"
#include "media/MediaItem.h"
#include "media/MediaMessages.h"
#include "media/PlayMediaItem.h"
#include "media/StopMediaItem.h"
#include "media/win/FlashInstalled.h"
#include "media/win/FlashPlayerThread.h"
#include "media/win/MciFileName.h"
#include "media/win/MediaTempFile.h"
#include "media/win/ScenePlayers.h"
#include "scene/SceneRuntime.h"

namespace saver::win {
namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time as a fraction of seconds on the steady clock.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::wstring TempFolder() {
  // GetTempPathW's path ends in a backslash, so file names are appended directly. It reads TMP
  // first, so the tests that change TMP also change this result; on failure it is empty.
  wchar_t folder[MAX_PATH + 1]{};
  GetTempPathW(MAX_PATH + 1, folder);
  return folder;
}

// The names of the temporary media files in the temporary folder ("Ssd" and what is made of them).
std::set<std::wstring> MediaFilesInTemp() {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((TempFolder() + L"Ssd*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  // do/while because FindFirstFileW has already filled in the first match.
  do names.insert(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool FileExists(const std::wstring& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::uint8_t> ReadFile(const std::wstring& name) {
  // A missing or unreadable file leaves the stream failed, which gives an empty vector.
  std::ifstream in(name.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls a condition for up to a minute, answering this thread's messages meanwhile.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto start = Clock::now();
  while (!condition()) {
    if (SecondsSince(start) > 60) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  }
  return true;
}

// A show runtime with nothing but the players and the stop event.
class PlayersRuntime : public CSceneRuntime {
 public:
  PlayersRuntime(CMediaPlayers& players, HANDLE stop) : players_(players), stop_(stop) {}
  // Polls the stop event without waiting.
  bool StopRequested() const override { return WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0; }
  // Waits on the stop event, so setting it cuts a sleep short.
  void Sleep(std::uint32_t milliseconds) override { WaitForSingleObject(stop_, milliseconds); }
  void PacedWait(std::int32_t, double) override {}
  std::uint32_t TickCount() const override { return GetTickCount(); }
  const RandomSeedSources& SeedSources() const override { return seeds_; }
  void FillScreen(std::uint32_t, std::uint32_t) override {}
  void ArmLink(std::string, int) override {}
  // The play and stop media items reach the players through this; every other runtime service is a
  // no-op or a plain system value.
  CMediaPlayers* Media() override { return &players_; }

 private:
  CMediaPlayers& players_;
  HANDLE stop_;
  RandomSeedSources seeds_ = RandomSeedSources::Portable();
};

// Passes every call on to the show's players and counts the starts: each start of a video writes
// a temporary copy of it first.
class CountingPlayers final : public CMediaPlayers {
 public:
  explicit CountingPlayers(CMediaPlayers& players) : players_(players) {}
  Size ScreenSize() const override { return players_.ScreenSize(); }
  bool ExitButtonFlag() const override { return players_.ExitButtonFlag(); }
  bool Start(const MediaFile& media, const MediaStart& start) override {
    // Atomic because the scene thread counts here while the main thread reads the total.
    ++starts;
    return players_.Start(media, start);
  }
  void Stop(const MediaFile& media) override { players_.Stop(media); }
  void ReleaseAll() override { players_.ReleaseAll(); }
  void Interrupt() override { players_.Interrupt(); }

  std::atomic<int> starts{0};

 private:
  CMediaPlayers& players_;
};

// Processor time this process has spent, in seconds.
double ProcessorSeconds() {
  // Kernel and user times are FILETIME counts of 100 ns units, so dividing by 1e7 gives seconds:
  // 25,000,000 units is 2.5 s.
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](FILETIME time) {
    return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

bool PointerShows() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  // False when GetCursorInfo fails as well as when the pointer is hidden.
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}

class ScenePlayersTest : public testing::Test {
 protected:
  void SetUp() override {
    media_files_before_ = MediaFilesInTemp();
    handles_before_ = LiveCounts::handles;
    // A 640 × 480 popup at the origin serves as the saver's screen; player windows are placed
    // relative to its client area.
    screen_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(screen_, nullptr);
  }
  void TearDown() override {
    // The players go first so that their windows, files and handles are released before the leak
    // checks run.
    players_.reset();
    DestroyWindow(screen_);
    EXPECT_EQ(MediaFilesInTemp(), media_files_before_) << "a temporary media file was left";
    EXPECT_EQ(LiveCounts::handles, handles_before_) << "handles leaked";
  }

  CScenePlayers& Players(bool mute = false, bool exit_button_flag = false) {
    // Each call destroys any earlier players and makes new ones with the given mute and
    // exit-button flags, sharing the fixture's stop event and message log.
    players_ = std::make_unique<CScenePlayers>(MediaSettings{screen_, mute, exit_button_flag}, stop_.Get(), messages_);
    return *players_;
  }
  static std::unique_ptr<CMediaItem> Media(MediaKind kind, std::vector<std::uint8_t> data) {
    auto media = std::make_unique<CMediaItem>();
    media->kind = kind;
    media->data = std::move(data);
    return media;
  }

  HWND screen_ = nullptr;
  // Manual-reset and initially clear: once a test sets it, every later stop check in that test
  // sees it.
  ScopedHandle stop_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  CMessageLog messages_;
  std::unique_ptr<CScenePlayers> players_;
  std::set<std::wstring> media_files_before_;
  long handles_before_ = 0;
};

TEST_F(ScenePlayersTest, TemporaryFileCarriesTheBytesUnderItsExtension) {
  const std::vector<std::uint8_t> bytes = test::OneNoteMidi();
  // The returned name must end in the given extension, lie in the temporary folder under an "Ssd"
  // name and hold the bytes. The "Ssd" file without the extension must be gone, and
  // DeleteMediaFile empties the name.
  std::wstring name = WriteMediaTempFile(bytes, L".mid", messages_);
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.substr(name.size() - 4), L".mid");
  EXPECT_EQ(name.find(TempFolder() + L"Ssd"), 0u);
  EXPECT_EQ(ReadFile(name), bytes);
  EXPECT_FALSE(FileExists(name.substr(0, name.size() - 4))) << "the Ssd file itself is deleted";
  DeleteMediaFile(name);
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(messages_.Empty());
}

TEST_F(ScenePlayersTest, UnwritableTemporaryFolderShowsTheMessageAndPlaysNothing) {
  wchar_t saved[MAX_PATH]{};
  GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
  // GetTempPath reads TMP first, so the temporary file is written to a folder that does not exist.
  SetEnvironmentVariableW(L"TMP", L"C:\\no\\such\\folder\\");
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("one_second"));
  const bool played = players.Start(video->File(), MediaStart{});
  // TMP is restored before any expectation, so a failure cannot leave it changed; an empty saved
  // value deletes the variable.
  SetEnvironmentVariableW(L"TMP", saved[0] ? saved : nullptr);
  EXPECT_FALSE(played);
  // Exactly one Error entry with the media-file message, and the start reports false.
  EXPECT_EQ(messages_.Entries(),
            (std::vector<CMessageLog::Entry>{{MessageKind::Error, std::string(kMediaFileFailedMessage)}}));
}

// Points TMP at a folder of that name below the temporary folder while it lives; the folder must be
// empty again when it goes.
class TemporaryFolderNamed {
 public:
  explicit TemporaryFolderNamed(const std::wstring& name) : path_(TempFolder() + name + L"\\") {
    GetEnvironmentVariableW(L"TMP", saved_, MAX_PATH);
    CreateDirectoryW(path_.c_str(), nullptr);
    SetEnvironmentVariableW(L"TMP", path_.c_str());
  }
  ~TemporaryFolderNamed() {
    SetEnvironmentVariableW(L"TMP", saved_[0] ? saved_ : nullptr);
    EXPECT_TRUE(RemoveDirectoryW(path_.c_str())) << "a file was left in the folder";
  }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  wchar_t saved_[MAX_PATH]{};
};

// The tests that need a name the ANSI code page cannot spell check it with AnsiSpells and skip
// where it can.
const wchar_t kOutsideAnsiName[] = L"\u03A9 \u0432\u0438\u0434\u0435\u043E \u6F22\u5B57";

bool AnsiSpells(const std::wstring& text) {
  BOOL lossy = FALSE;
  // Only the size is asked for. WC_NO_BEST_FIT_CHARS stops lookalike substitutions, so lossy is
  // set whenever a character has no exact ANSI form.
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
  return !lossy;
}

TEST_F(ScenePlayersTest, MciFileNameSpellsEveryNameInTheAnsiCodePage) {
  if (AnsiSpells(kOutsideAnsiName)) GTEST_SKIP() << "this code page spells every name";
  const TemporaryFolderNamed folder(kOutsideAnsiName);
  // The file is written while TMP names the folder, so it is made inside that folder.
  std::wstring made = WriteMediaTempFile(test::OneNoteMidi(), L".mid", messages_);
  ASSERT_FALSE(made.empty());
  const std::wstring plain = TempFolder() + L"plain.mid";
  const std::wstring missing = folder.Path() + L"missing.mid";
  const struct {
    const char* what;
    std::wstring name;
    bool same;  // handed over as it is
  } cases[] = {
      {"a name the code page spells", plain, true},
      {"a file in a folder it does not spell", made, false},
      {"a missing file, which has no short form", missing, true},
  };
  for (const auto& c : cases) {
    // A changed name must be spellable in the ANSI code page and read back the same bytes, so it
    // names the same file.
    const std::wstring handed = MciFileName(c.name);
    EXPECT_EQ(handed == c.name, c.same) << c.what;
    if (!c.same) {
      EXPECT_TRUE(AnsiSpells(handed)) << c.what;
      EXPECT_EQ(ReadFile(handed), test::OneNoteMidi()) << c.what << ": the short form names the same file";
    }
  }
  // Deleted before the folder object goes, whose destructor requires the folder to be empty.
  DeleteMediaFile(made);
}

// Video and the sequencer read their files through the ANSI file functions.
TEST_F(ScenePlayersTest, VideoAndMidiOpenInATemporaryFolderOutsideTheAnsiCodePage) {
  if (AnsiSpells(kOutsideAnsiName)) GTEST_SKIP() << "this code page spells every name";
  const TemporaryFolderNamed folder(kOutsideAnsiName);
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("one_second"));
  // The start writes its .avi copy into the folder that TMP now names, and the video device must
  // open it.
  ASSERT_TRUE(players.Start(video->File(), MediaStart{}));
  EXPECT_NE(players.Video()->Device(), CVideoWnd::kNoDevice);
  const std::set<std::wstring> playing = MediaFilesInTemp();
  EXPECT_TRUE(playing.size() == 1 && playing.begin()->find(L".avi") != std::wstring::npos)
      << "the video's file is made in the folder";
  players.Stop(video->File());

  MediaStart blocking;
  blocking.wait = true;
  const auto started = Clock::now();
  EXPECT_TRUE(players.Start(video->File(), blocking));
  // One second of video, so a wait of at least 0.8 s shows that the blocking start really played.
  EXPECT_GE(SecondsSince(started), 0.8) << "the blocking video played";

  std::wstring midi = WriteMediaTempFile(test::OneNoteMidi(), L".mid", messages_);
  EXPECT_EQ(players.Midi().Open(midi.c_str(), false), 0u);
  players.Midi().Close();
  players.Midi().DeleteFile();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
  // The players are destroyed here rather than in TearDown so that their files are gone before the
  // folder's destructor requires it to be empty.
  players_.reset();
}

TEST_F(ScenePlayersTest, SequencerNotificationsLoopOrEndThePlay) {
  CScenePlayers& players = Players();
  CMidiPlayer& midi = players.Midi();
  std::wstring file = WriteMediaTempFile(test::OneNoteMidi(), L".mid", messages_);
  const struct {
    const char* what;
    bool loop;
    WPARAM code;
    bool other_device;
    bool handled, done, reopened;
  } cases[] = {
      {"another device's end", false, MCI_NOTIFY_SUCCESSFUL, true, false, false, false},
      {"an aborted play", false, MCI_NOTIFY_ABORTED, false, true, false, false},
      {"a superseded play, looping", true, MCI_NOTIFY_SUPERSEDED, false, true, false, false},
      {"a failed play, looping", true, MCI_NOTIFY_FAILURE, false, true, true, false},
      {"a successful end", false, MCI_NOTIFY_SUCCESSFUL, false, true, true, false},
      {"a successful end, looping", true, MCI_NOTIFY_SUCCESSFUL, false, true, false, true},
  };
  for (const auto& c : cases) {
    // The file is reopened for each case, so every notification meets a freshly opened device.
    ASSERT_EQ(midi.Open(file.c_str(), false), 0u) << "the sequencer opens even without MIDI output";
    ResetEvent(midi.DoneEvent());
    midi.SetLoop(c.loop);
    const MCIDEVICEID device = midi.DeviceId();
    // Adding 100 gives an id that is not this device's, which must be ignored.
    const LPARAM notified = c.other_device ? device + 100 : device;
    EXPECT_EQ(midi.OnNotify(c.code, notified), c.handled) << c.what;
    EXPECT_EQ(WaitForSingleObject(midi.DoneEvent(), 0) == WAIT_OBJECT_0, c.done) << c.what;
    // A restart closes the device and opens the file again; the device stays open either way.
    EXPECT_NE(midi.DeviceId(), 0u) << c.what;
    EXPECT_EQ(midi.FileName(), file) << c.what;
    // Only the restart plays; every other case leaves the opened device stopped.
    EXPECT_EQ(midi.Mode() == MCI_MODE_PLAY, c.reopened) << c.what;
    // Closed so that the next case's Open starts from a closed sequencer.
    midi.Close();
  }
  DeleteMediaFile(file);
}

// Without MIDI output the sequencer here accepts the play and never reports its end: a blocking
// start, made on another thread as the scene thread makes it, ends when the show is told to stop,
// and takes its file with it.
TEST_F(ScenePlayersTest, BlockingMidiEndsWithTheShowAndLeavesNoFile) {
  CScenePlayers& players = Players();
  const auto midi = Media(kMediaMidi, test::OneNoteMidi());
  MediaStart start;
  start.wait = true;
  std::atomic<bool> returned{false};
  std::thread scene([&] {
    players.Start(midi->File(), start);
    returned = true;
  });
  // The MIDI file's appearance in the temporary folder shows the start is under way before the
  // stop is signalled.
  ASSERT_TRUE(Eventually([&] { return MediaFilesInTemp().size() == media_files_before_.size() + 1; }));
  SetEvent(stop_.Get());
  const bool ended = Eventually([&] { return returned.load(); });
  // If the stop did not end the start, the sequencer is stopped directly so that join cannot hang.
  if (!ended) players.Midi().Stop();
  scene.join();
  EXPECT_TRUE(ended) << "the blocking start did not end with the show";
  EXPECT_TRUE(messages_.Empty());
}

TEST_F(ScenePlayersTest, MutedShowPlaysNoWavAndNoMP3) {
  CScenePlayers& players = Players(true);
  const auto wav = Media(kMediaWav, test::ToneWav(0.2));
  const auto mp3 = Media(kMediaMP3, test::ToneWav(0.2));  // never decoded: a muted show stops before
  for (const bool wait : {false, true}) {
    MediaStart start;
    start.wait = wait;
    // With mute on, both kinds fail whether or not the start waits, and no music track is loaded.
    EXPECT_FALSE(players.Start(wav->File(), start));
    EXPECT_FALSE(players.Start(mp3->File(), start));
    EXPECT_FALSE(players.Music().HasTrack());
  }
}

TEST_F(ScenePlayersTest, BlockingWavRepeatedThreeTimesReturnsAfterThePlays) {
  CScenePlayers& players = Players();
  const auto wav = Media(kMediaWav, test::ToneWav(0.5));
  CPlayMediaItem play;
  play.SetTarget(*wav);
  play.Prop().wait = 1;
  play.Prop().repeat_count = 3;
  PlayersRuntime runtime(players, stop_.Get());
  int index = 0;
  const auto start = Clock::now();
  // The index is passed by reference, as the runtime's item execution takes it.
  play.Execute(runtime, index);
  // Three sounds of 0.5 s in a row; a start that did not block would return almost at once.
  EXPECT_GE(SecondsSince(start), 1.4);
}

// Measured on the sound device only: the sink test records a 0.3 s sound looping for the given
// seconds, then a second of the silence that stop media leaves.
TEST_F(ScenePlayersTest, LoopingWavGoesOnUntilStopMedia) {
  // Read as seconds, and fractions are allowed through atof.
  const char* loop_seconds = std::getenv("SAVER_LOOP_SECONDS");
  if (!loop_seconds) GTEST_SKIP() << "run by the sink recording test";
  CScenePlayers& players = Players();
  const auto wav = Media(kMediaWav, test::ToneWav(0.3));
  CPlayMediaItem play;
  play.SetTarget(*wav);
  play.Prop().loop = 1;
  CStopMediaItem stop;
  stop.SetTarget(*wav);
  PlayersRuntime runtime(players, stop_.Get());
  int index = 0;
  play.Execute(runtime, index);
  Sleep(static_cast<DWORD>(std::atof(loop_seconds) * 1000));
  stop.Execute(runtime, index);
  // The extra second records the silence after stop media.
  Sleep(1000);
}

TEST_F(ScenePlayersTest, VideoWindowPlaysAtItsPlaceAndRepeatsUntilStopped) {
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("one_second"));
  MediaStart start;
  // Left equals right and top equals bottom, so the rect gives only a place; the 64 × 48 expected
  // below is the video's own frame size.
  start.rect = {30, 40, 30, 40};
  ASSERT_TRUE(players.Start(video->File(), start));
  const HWND window = players.VideoWindow();
  ASSERT_TRUE(IsWindowVisible(window));
  RECT placed{};
  GetWindowRect(window, &placed);
  // The RECT is handled as its two corner POINTs, converted from screen to screen_ client
  // coordinates.
  MapWindowPoints(nullptr, screen_, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, 40);
  EXPECT_EQ(placed.right - placed.left, 64);
  EXPECT_EQ(placed.bottom - placed.top, 48);
  EXPECT_EQ(MediaFilesInTemp().size(), media_files_before_.size() + 1) << "the .avi file lives while it plays";

  // Well past the video's one second it still plays: the window repeats whatever the loop flag says.
  const auto started = Clock::now();
  // Waits 2.5 s while pumping messages, so the video window keeps running meanwhile.
  ASSERT_TRUE(Eventually([&] { return SecondsSince(started) > 2.5; }));
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  // The device's mode is asked for directly through MCI, independently of the player.
  ASSERT_EQ(mciSendCommandW(players.Video()->Device(), MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)),
            0u);
  EXPECT_EQ(status.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_PLAY));
  players.Stop(video->File());
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << "stopping a playing video is no failure";
}

TEST_F(ScenePlayersTest, BlockingVideoReturnsWhenItHasPlayed) {
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("two_seconds"));
  MediaStart start;
  start.wait = true;
  const auto started = Clock::now();
  EXPECT_TRUE(players.Start(video->File(), start));
  // 1.8 s leaves margin below the 1.9 s until the last frame of the two-second video.
  EXPECT_GE(SecondsSince(started), 1.8) << "the video's last frame is shown 1.9 s after its first";
  EXPECT_EQ(GetDlgItem(screen_, static_cast<int>(CVideoPlayWnd::kControlId)), nullptr)
      << "the blocking player's window is gone";
}

// A video the device cannot open, played blocking for ever: one start (one temporary copy), then a
// quiet wait for the end of the show, not a loop of starts.
TEST_F(ScenePlayersTest, EndlessBlockingVideoThatCannotOpenWaitsIdleForTheStop) {
  CScenePlayers& players = Players();
  // Only a 12-byte RIFF AVI header with nothing behind it, so the device cannot open it.
  const auto video = Media(kMediaAvi, {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});
  CPlayMediaItem play;
  play.SetTarget(*video);
  play.Prop().wait = 1;
  play.Prop().repeat_forever = 1;
  CountingPlayers counting(players);
  PlayersRuntime runtime(counting, stop_.Get());
  std::atomic<bool> returned{false};
  const double processor_before = ProcessorSeconds();
  const auto started = Clock::now();
  std::thread scene([&] {
    int index = 0;
    play.Execute(runtime, index);
    returned = true;
  });
  // Waits until 3 seconds have passed or the play has returned, whichever is first.
  Eventually([&] { return SecondsSince(started) > 3 || returned; });
  // Processor time over that span; a loop of repeated starts would use far more than the one
  // second allowed below.
  const double processor = ProcessorSeconds() - processor_before;
  const double seconds = SecondsSince(started);
  // Taken before the stop, so it records whether the series was still waiting on its own.
  const bool waited = !returned;
  SetEvent(stop_.Get());
  const bool ended = Eventually([&] { return returned.load(); });
  scene.join();
  std::printf("%d start(s) in %.2f s, %.3f s of processor time\n", counting.starts.load(), seconds, processor);
  EXPECT_TRUE(waited) << "the series ended before the show did";
  EXPECT_TRUE(ended) << "the stop did not end the wait";
  EXPECT_EQ(counting.starts, 1);
  EXPECT_LT(processor, 1.0) << "the processor did not stay idle";
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << "a video that cannot play fails silently";
}

// The pointer is hidden while a blocking video plays and shows again after it: the scene thread,
// which shows the show's message boxes, has a visible pointer after three of them.
TEST_F(ScenePlayersTest, BlockingVideosGiveThePointerBack) {
  // Holds only if the pointer shows before the test starts.
  ASSERT_TRUE(PointerShows());
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("one_second"));
  std::atomic<int> played{0};
  std::atomic<bool> shows_after{false};
  std::atomic<bool> returned{false};
  std::thread scene([&] {
    MediaStart start;
    start.wait = true;
    // Each blocking start returns after its one-second video, so the three plays run in sequence
    // on this thread.
    for (int i = 0; i < 3; ++i) played += players.Start(video->File(), start) ? 1 : 0;
    shows_after = PointerShows();
    returned = true;
  });
  bool hidden_meanwhile = false;
  Eventually([&] {
    // Sticky: one hidden sample anywhere during the plays is enough.
    hidden_meanwhile = hidden_meanwhile || !PointerShows();
    return returned.load();
  });
  scene.join();
  EXPECT_EQ(played, 3);
  EXPECT_TRUE(hidden_meanwhile) << "the pointer showed over the playing video";
  EXPECT_TRUE(shows_after) << "the pointer stayed hidden after the plays";
}

TEST_F(ScenePlayersTest, VideoStartGivesTheSaverWindowTheKeyboardFocus) {
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("one_second"));
  const HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, screen_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  for (const bool wait : {false, true}) {
    // The edit child takes the focus first, so the start itself must move the focus to the screen
    // window.
    SetFocus(other);
    ASSERT_EQ(GetFocus(), other);
    MediaStart start;
    start.wait = wait;
    EXPECT_TRUE(players.Start(video->File(), start));
    EXPECT_EQ(GetFocus(), screen_) << "wait " << wait;
    players.Stop(video->File());
  }
}

TEST_F(ScenePlayersTest, EndOfTheShowReleasesEveryPlayerAndFile) {
  CScenePlayers& players = Players();
  const auto video = Media(kMediaAvi, test::ReadVideoFixture("two_seconds"));
  const auto wav = Media(kMediaWav, test::ToneWav(0.3));
  ASSERT_TRUE(players.Start(video->File(), MediaStart{}));
  MediaStart looping;
  looping.loop = true;
  ASSERT_TRUE(players.Start(wav->File(), looping));
  const HWND window = players.VideoWindow();
  // The release must destroy the video window and stop the looping sound; TearDown then checks
  // that their files are gone.
  players.ReleaseAll();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << "the end of the show reports nothing";
}

// --- Flash movies, played by the stand-in control that the build makes (TestFlashControl.cpp) ---

bool IsSet(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// The class's key under HKEY_CLASSES_ROOT, "CLSID\\" followed by the class id.
std::wstring FlashServerKey() { return std::wstring(L"CLSID\\") + kFlashClassId; }

// Registers `server` as the control's in-process server in this test prefix; an empty name removes it.
void RegisterFlashServer(const std::wstring& server) {
  // The whole key tree is deleted first, so each registration starts clean and an empty name
  // leaves nothing.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, FlashServerKey().c_str());
  if (server.empty()) return;
  HKEY key = nullptr;
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (FlashServerKey() + L"\\InprocServer32").c_str(), 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const ScopedRegKey owned(key);
  // The size in bytes includes the terminating null, as REG_SZ expects.
  const auto bytes = static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t));
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()), bytes);
  const wchar_t model[] = L"Apartment";
  RegSetValueExW(key, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
}

std::wstring StandInControl() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  // Keeps everything up to the last slash or backslash; with neither, npos + 1 is 0 and only the
  // DLL name remains.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"test_flash_control.dll";
}

class FlashPlayersTest : public ScenePlayersTest {
 protected:
  void SetUp() override {
    ScenePlayersTest::SetUp();
    // Registered after the base SetUp and removed after the base TearDown, so the players always
    // meet a registered control.
    RegisterFlashServer(StandInControl());
  }
  void TearDown() override {
    ScenePlayersTest::TearDown();
    RegisterFlashServer(L"");
  }
  // Starts a 550 x 400 movie at (10, 20) and says whether a movie thread took it.
  bool StartMovie(CScenePlayers& players, bool loop, std::int32_t time_limit = -1, bool wait = false) {
    // The SWF rect is in twips, 20 per pixel, so 11000 × 8000 matches the 550 × 400 of the start
    // rect.
    movie_ = Media(kMediaFlash, testing_support::Movie("FWS", testing_support::SwfRect(15, 0, 11000, 0, 8000)));
    MediaStart start;
    start.rect = {10, 20, 560, 420};
    start.loop = loop;
    start.wait = wait;
    start.flash_time_limit = time_limit;
    return players.Start(movie_->File(), start);
  }
  // True once the Flash event clears within Eventually's minute.
  bool EventuallyClear(CScenePlayers& players) { return Eventually([&] { return !IsSet(players.FlashEvent()); }); }
  static std::wstring MovieGiven() {
    wchar_t path[MAX_PATH]{};
    // The tests expect this variable to name the .swf file the control was given.
    GetEnvironmentVariableW(L"SAVER_TEST_FLASH_MOVIE", path, MAX_PATH);
    return path;
  }

  std::unique_ptr<CMediaItem> movie_;
};

TEST_F(FlashPlayersTest, InstalledWhenTheRegisteredServerExists) {
  const struct {
    const char* what;
    std::wstring server;
    bool installed;
  } cases[] = {
      {"the stand-in control", StandInControl(), true},
      {"a server file that is not there", L"C:\\no\\such\\flash.ocx", false},
      {"nothing registered", L"", false},
  };
  // Installed requires both a registration and an existing server file.
  for (const auto& c : cases) {
    RegisterFlashServer(c.server);
    EXPECT_EQ(FlashInstalled(), c.installed) << c.what;
  }
}

TEST_F(FlashPlayersTest, MovieEndsAtItsLastFrameAndTakesItsFile) {
  CScenePlayers& players = Players();
  ASSERT_TRUE(StartMovie(players, false));
  // The event is set while a movie plays and clears when it ends.
  EXPECT_TRUE(IsSet(players.FlashEvent()));
  ASSERT_TRUE(EventuallyClear(players)) << "the movie did not end at its last frame";
  const std::wstring given = MovieGiven();
  EXPECT_EQ(given.substr(given.size() - 4), L".swf");
  // The movie's temporary file is deleted when it ends.
  EXPECT_FALSE(FileExists(given));
}

TEST_F(FlashPlayersTest, TimeLimitEndsALoopingMovie) {
  CScenePlayers& players = Players();
  const auto started = Clock::now();
  ASSERT_TRUE(StartMovie(players, true, 5000));
  ASSERT_TRUE(Eventually([&] { return SecondsSince(started) > 2; }));
  // After 2 seconds the looping movie must still play; the 5000 ms limit must then clear the
  // event.
  EXPECT_TRUE(IsSet(players.FlashEvent())) << "a looping movie plays on until its time is up";
  ASSERT_TRUE(EventuallyClear(players)) << "the time limit did not end the movie";
  std::printf("the 5000 ms movie ended after %.2f s\n", SecondsSince(started));
}

TEST_F(FlashPlayersTest, SecondStartStopsTheFirstAndStopMediaEndsIt) {
  CScenePlayers& players = Players();
  ASSERT_TRUE(StartMovie(players, true));
  const std::wstring first = MovieGiven();
  // Waits for the host window, so the first movie's thread is running before the second start.
  ASSERT_TRUE(Eventually([&] { return GetDlgItem(screen_, static_cast<int>(CFlashPlayerThread::kHostId)); }));
  ASSERT_TRUE(StartMovie(players, true));
  // The second start returns only after the first movie's thread is gone, along with its file.
  EXPECT_FALSE(FileExists(first)) << "the first movie's thread has ended";
  EXPECT_TRUE(IsSet(players.FlashEvent()));
  players.Stop(movie_->File());
  // Stop returns only when the movie's thread has gone, so the event is already clear.
  EXPECT_FALSE(IsSet(players.FlashEvent())) << "stop media returns when the movie's thread has gone";
}

TEST_F(FlashPlayersTest, MovieTakesInputOnlyInATestRun) {
  for (const bool test_run : {false, true}) {
    // Each pass makes new players; the second argument decides whether the host window takes
    // input.
    CScenePlayers& players = Players(false, test_run);
    ASSERT_TRUE(StartMovie(players, true));
    HWND host = nullptr;
    ASSERT_TRUE(Eventually([&] { return host = GetDlgItem(screen_, static_cast<int>(CFlashPlayerThread::kHostId)); }));
    RECT placed{};
    GetWindowRect(host, &placed);
    MapWindowPoints(nullptr, screen_, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    // The host is disabled unless the exit-button flag was set.
    EXPECT_EQ((GetWindowLongW(host, GWL_STYLE) & WS_DISABLED) != 0, !test_run) << "test run " << test_run;
    players.ReleaseAll();
    EXPECT_FALSE(IsSet(players.FlashEvent()));
  }
}

TEST_F(FlashPlayersTest, BlockingMovieReturnsWhenItHasEnded) {
  CScenePlayers& players = Players();
  std::atomic<bool> returned{false};
  std::thread scene([&] {
    StartMovie(players, false, -1, true);
    returned = true;
  });
  const bool ended = Eventually([&] { return returned.load(); });
  // If the blocking start has not ended within a minute, the stop event releases it so that join
  // cannot hang.
  if (!ended) SetEvent(stop_.Get());
  scene.join();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(IsSet(players.FlashEvent()));
}

}  // namespace
}  // namespace saver::win
