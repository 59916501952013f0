// The list player on the real engine: a generated MP3 from the local service over HTTP
// and from a downloaded file: play, seek, reach the end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "MediaFixtures.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "models/ZQBook.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// Plays a generated four-second MP3 through the list player and follows it from start to the end
// of the list. The fixture writes the file, and playThrough drives the player the same way whether
// the bytes come over HTTP or from disk. The waits poll with spinUntil because the player's
// progress arrives asynchronously.
class PlaybackEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    AudioSession::install(std::make_shared<FakeAudioSession>());
    files = Paths::documents() + "/served";
    QDir().mkpath(files + "/audio");
    QFile file(files + "/audio/tone.mp3");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::makeMp3(4.0));
  }
  // Runs even when an assertion ends a test early, so the locator cannot leak into the next test.
  void TearDown() override { setDownloadedAudioLocator(nullptr); }

  // Plays one track of a one-track list: open, seek to 2 s, then the end of the list.
  void playThrough(const QString& pUrl) {
    auto book = std::make_shared<ZQBook>();
    book->bId = 1;
    book->sections = 1;
    auto album = std::make_shared<ZQPlayAlbum>();
    album->origin = book;
    auto item = std::make_shared<ZQPlayItem>();
    item->pId = 77;
    item->section = 1;
    item->entityType = 4;
    item->pUrl = pUrl;
    item->setAlbumObject(album);
    ZQAudioListPlayer player;
    std::vector<int> states;
    // Keeps the states passed through, so an error that the player later recovers from still fails
    // the check at the end.
    player.alp_state().observe(nullptr, [&](const int& s, const int&) { states.push_back(s); });
    player.setAlp_tracks({item});
    player.setAlp_curTrackIndex(1);
    player.alp_play();
    ASSERT_TRUE(spinUntil([&] { return player.alp_state().get() == ALP_StatePlaying; }, 15000))
        << "state " << player.alp_state().get();
    ASSERT_TRUE(spinUntil([&] { return player.alp_duration() == 4; }));
    ASSERT_TRUE(player.alp_seekToTime(2));
    // Playback goes on between two polls, so the position may already be past 2 when it is read.
    ASSERT_TRUE(spinUntil([&] { return player.alp_currentTime() >= 2; }, 15000));
    ASSERT_TRUE(spinUntil([&] { return player.alp_state().get() == ALP_StateFinishList; }, 15000))
        << "state " << player.alp_state().get();
    EXPECT_EQ(std::count(states.begin(), states.end(), int(ALP_StateError)), 0);
  }

  QString files;
};

TEST_F(PlaybackEndToEnd, FromTheLocalService) {
  test::LocalService service({"--files", files});
  ASSERT_TRUE(service.isRunning());
  playThrough(service.baseUrl() + "/files/audio/tone.mp3");
}

TEST_F(PlaybackEndToEnd, FromADownloadedFile) {
  const QString path = files + "/audio/tone.mp3";
  // Matches the pId that playThrough gives its track; another id would fall back to the given
  // address.
  setDownloadedAudioLocator([path](qint64 id, qint64) -> std::optional<QString> {
    if (id == 77) return path;
    return std::nullopt;
  });
  // The test serves nothing at this address, so reaching the end shows that the local file was
  // played.
  playThrough("http://127.0.0.1:9/unused.mp3");
}

}  // namespace
