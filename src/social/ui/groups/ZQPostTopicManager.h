#pragma once
// The publisher of a listener group's picture post: an upload token, the picture's
// upload to the cloud file store, then the post added to the group; after a success the
// picture file and its stored copy go and the post is reported to the chosen Weibo
// platforms; after a failure at any step the post is stored as unposted, to be published
// again from the group screen. Either outcome is announced with the local post's layout
// ("PostImageTopicSuccessNotification" / "PostImageTopicFailedNotification"). Calls for
// different files run side by side; a call for a file already being published is ignored
// until that publication ends, and a file that does not exist is refused.
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

namespace zq {

class ZQListenerGroupDynamic;

inline constexpr const char* kPostImageTopicSuccessNotification = "PostImageTopicSuccessNotification";
inline constexpr const char* kPostImageTopicFailedNotification = "PostImageTopicFailedNotification";

class ZQPostTopicManager : public QObject {
 public:
  static ZQPostTopicManager& shareManager();

  // Any thread; returns at once and the work runs on the main thread, where the outcome
  // is announced. A null content is sent as "".
  void postRecordingWithContent(const QString& content, qint64 groupId, const QString& filePath, qint64 shareIndex,
                                bool republish);
  // Stores (or replaces, by file path) the unposted post of the active user.
  void saveImageTopicToLocalWithGroupID(qint64 groupId, const QString& content, const QString& filePath);
  // Builds the local post and its layout and posts the outcome's notification; the group
  // id is not part of it.
  void postPubilshImageTopicNoticeWithContent(const QString& content, const QString& filePath, qint64 groupId,
                                              bool resutl, bool republish);
  // Reports the post of an add-post reply to the platforms of `shareFlag`, when both the
  // flag and the reply's post id say there is something to report.
  void shareToThirdPartyWithObj(const QJsonObject& reply, qint64 shareFlag);

  // The post id of an add-post reply ("contentId", a number or a decimal text); 0 when it
  // is missing, unreadable or not positive.
  static qint64 contentIdOfReply(const QJsonObject& reply);
  // A post of the active user made here (now, an ordinary post of `contentSource`), as
  // the publishers announce it.
  static std::shared_ptr<ZQListenerGroupDynamic> localPostOfActiveUser(quint64 contentSource, const QString& desc);
  // Whether a publication of `filePath` is under way. Main thread.
  bool isPublishing(const QString& filePath) const { return m_inFlight.contains(filePath); }

 private:
  ZQPostTopicManager() = default;
  void publish(const QString& content, qint64 groupId, const QString& filePath, qint64 shareIndex, bool republish);

  QSet<QString> m_inFlight;
};

}  // namespace zq
