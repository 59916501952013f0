#pragma once
// A play manager of its own on the fake engine, the virtual clock and a fake network,
// with a scripted book loader: a book of `bookChapters` chapters in pages of 50, whose
// page requests wait until the test delivers them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAnalytics.h"
#include "support/TestSupport.h"

namespace zq {
class FakeStreamEngine;
class ZQBookDetail;
}  // namespace zq

namespace zq::test {

// Tracks carry their own addresses, so the address source is never asked.
class SilentTrackSource final : public ZQALPDataSource {
 public:
  void requestUrlForTrack(const std::shared_ptr<AudioTrack>&, UrlSuccess, UrlFailure failure) override;
  void cancelUrlRequest() override {}
  void loadArtworkForTrack(const std::shared_ptr<AudioTrack>&, ArtworkCompletion complete) override;
  void cancelLoadArtwork() override {}
};

class PlayManagerTest : public ::testing::Test {
 protected:
  static constexpr qint64 kBookId = 101;
  static constexpr int kPageSize = 50;
  static qint64 chapterId(qint64 section) { return 5000 + section; }

  void SetUp() override;
  void TearDown() override;

  // The loaders' request as the pager makes it (direction: 0 previous, 1 current, 2 next).
  struct BookCall {
    qint64 bookId, section, direction, listType;
    ZQPlayListSuccess success;
    ZQPlayListFailure failure;
  };
  // Answers every waiting page request (a cancelled one reaches nobody).
  void deliverPages();
  // Chapter records of page `page` (from 0) of the book.
  QList<std::shared_ptr<ZQBaseModel>> pageRecords(qint64 page, qint64 bookId = kBookId) const;
  std::shared_ptr<ZQBookDetail> bookDetail(qint64 bookId) const;
  // Exactly these chapters of book kBookId count as downloaded (file and table).
  void setDownloaded(const QList<qint64>& sections);

  // Starts chapter `section` of the book online and lets it reach playing.
  void startAndPlay(qint64 section, qint64 durationMs = 100000);
  // The current stream opens and plays.
  void reachPlaying(qint64 durationMs = 100000);
  // The current stream reaches its end.
  void finishTrack();
  FakeStreamEngine& engine();
  std::vector<FakeAnalytics::EventRecord> analyticsEvents() const;
  // Analytics play events ("sum_online_play", "sum_offline_play") so far.
  int playEvents() const;
  // The play code of the manager's error, -1 without one.
  qint64 errorCode() const { return manager->apm_error() ? manager->apm_error()->amp_errorCode : -1; }

  ScopedVirtualClock clock;
  std::vector<FakeStreamEngine*> engines;
  std::shared_ptr<FakeNetworkInfo> network;
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::shared_ptr<ZQBookDetail> book;
  // Every state change of the manager, in order.
  std::vector<quint64> states;

  qint64 bookChapters = 120;
  QString bookCover;              // the books' cover address ("" gives none)
  QList<qint64> missingSections;  // left out of their pages
  QList<qint64> paidSections;     // paid, not bought, with this release strategy:
  qint64 paidStrategy = 0;        // 0 sold by the chapter, 2 members first
  bool failPages = false;         // page requests fail with "页面加载失败"
  std::vector<BookCall> bookCalls;
  std::vector<BookCall> waiting;

 private:
  QList<qint64> m_downloaded;
};

}  // namespace zq::test
