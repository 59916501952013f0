#pragma once
// Shared set-up of the recorder tests: a clean recorder for the test's root, a fake network
// state, a strategy table, and a poster that holds uploads until the test answers them.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/net/NetworkInfo.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test {

struct HeldUpload {
  QString path;
  QByteArray body;
  bool gzip = false;
  std::function<void()> success;
  std::function<void()> failure;
};

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network = std::make_shared<FakeNetworkInfo>();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    NetworkInfo::install(network);
    ZQUserTrackManager::setStrategySource([this](const QString& mark) -> std::optional<qint64> {
      const auto it = strategies.find(mark);
      if (it == strategies.end()) return std::nullopt;
      return *it;
    });
    ZQUserTrackManager::setTrackPoster([this](const QString& path, const QByteArray& body, bool gzip,
                                              std::function<void()> success, std::function<void()> failure) {
      uploads.push_back({path, body, gzip, std::move(success), std::move(failure)});
    });
    tracker().stopApiUpload();
    tracker().setCurUserId(-10000);
    tracker().cleanTrack();
    tracker().cleanApiTracks();
  }
  void TearDown() override {
    tracker().stopApiUpload();
    tracker().cleanTrack();
    tracker().cleanApiTracks();
    ZQUserTrackManager::setTrackPoster(nullptr);
    ZQUserTrackManager::setStrategySource(nullptr);
    NetworkInfo::install(nullptr);
  }
  static ZQUserTrackManager& tracker() { return ZQUserTrackManager::shareUserTrackManager(); }
  QString file(const QString& base) { return tracker().getOldTrackWithFile(base).value_or(QString()); }
  // Texts of the held uploads (plain bodies).
  QStringList sentTexts() const {
    QStringList out;
    for (const auto& u : uploads) out << QString::fromUtf8(u.body);
    return out;
  }

  std::shared_ptr<FakeNetworkInfo> network;
  QMap<QString, qint64> strategies;
  std::vector<HeldUpload> uploads;
};

// "r0;r1;…" with records r<from>..r<to-1>.
inline QString records(int from, int to) {
  QStringList list;
  for (int i = from; i < to; ++i) list << QStringLiteral("r%1").arg(i);
  return list.join(QLatin1Char(';'));
}

}  // namespace zq::test
