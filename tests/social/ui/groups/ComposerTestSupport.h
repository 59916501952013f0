#pragma once
// The group composers' tests: the social screens' window and driver against the local
// service, with the paths of the requests the composers and the publisher send, pictures
// written where the composer keeps them, history rows, the publish notices as they came
// (with whether the unposted row was already stored then), and the tips.
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "SocialUiSupport.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {
class ZQLGDynamicFrame;
}

namespace zq::test {

inline const QString kLGTokenPath = QStringLiteral("/zzharu/usercenter/ClientGetUploadToken.action");
inline const QString kLGStorePath = QStringLiteral("/upload/store");
inline const QString kLGAddPostPath = QStringLiteral("/zzharu/group/addGroupAudio.action");
inline const QString kLGRecommendPath = QStringLiteral("/zzharu/group/addGroupRecommend.action");
inline const QString kLGShareReportPath = QStringLiteral("/zzharu/userclient/ClientAddShare.action");
inline const QString kLGContentPath = QStringLiteral("/zzharu/group/getGroupContentList.action");

struct PublishNotice {
  QString name;
  bool republish = false;
  std::shared_ptr<ZQLGDynamicFrame> frame;
  int storedRows = 0;  // unposted rows of the post's group when the notice came
};

class LGComposerTest : public SocialUiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A JPEG of `size` pixels in documents/"lg_postImage" (made when missing).
  static QString writePicture(const QString& name, const QSize& size = QSize(80, 60));
  static QString postImageFolder();
  static QStringList postImageFiles();
  // History rows of books (type 4) and programmes (type 2), stored together.
  struct HistoryRow {
    qint64 entityId, type;
    QString title;
    double updateTime;
  };
  static void storeHistory(const QList<HistoryRow>& rows);
  static int storedRows(qint64 groupId);

  // The tip shows (then its time passes so that it goes).
  bool tipShown(const QString& text);
  bool noticeCount(int count) {
    return driver->runUntil([&] { return notices.size() >= count; });
  }

  qint64 noticeGroup = 601;
  QList<PublishNotice> notices;
  QList<QObject*> begun;  // objects of "ZQLGBeginPostTopic"
  ObserverToken successToken, failedToken, beginToken;

 private:
  QString m_storeAddress;
};

}  // namespace zq::test
