#pragma once
// A play manager of the test's own on the fake stream engine, followed by the screens'
// now-playing helpers, over a fresh database; the book pages it asks for are recorded.
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "ScreenTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQPlayHistory.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "screen/ui/ZQNavigationBarItem.h"

#include <vector>

namespace zq::test {

class PlayerScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    NetworkInfo::install(std::make_shared<FakeNetworkInfo>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQPlayOriginalData::setBookRequest([this](qint64 bookId, qint64, qint64, qint64, ZQPlayListSuccess,
                                              ZQPlayListFailure) { bookPagesAsked.push_back(bookId); });
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
  }
  void TearDown() override {
    ScreenTest::TearDown();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
    StreamEngine::setFactory(nullptr);
    NetworkInfo::install(nullptr);
  }
  // A last-listened book in the play history.
  void addHistory(qint64 bookId) {
    auto history = std::make_shared<ZQPlayHistory>();
    history->entityId = bookId;
    history->entityType = 4;
    history->audioIndex = 3;
    history->progress = 12;
    history->updateTime = 1700000000;
    history->setTitle(QStringLiteral("三体"));
    ASSERT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys({history}));
  }

  std::unique_ptr<ZQAudioPlayManager> manager;
  std::vector<qint64> bookPagesAsked;
};

}  // namespace zq::test
