#pragma once
// A post of a listener group, with the fields the service sends for it. The text rewriting
// of its description and its attached entity are completed by the group-posts area.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QMetaType>
#include <QString>

namespace zq {

class ZQLGDynamicFrame;

// The item attached to a group post: a book, programme or recording.
class ZQLGDynamicEntity : public ZQBaseModel {
 public:
  qint64 entityId = 0;
  qint64 entityType = 0;  // 1 recording
  QString entityName;
  QString playUrl;  // address or local file to play
  qint64 playTime = 0;  // seconds
  qint64 fileId = 0;
};

class ZQListenerGroupDynamic : public ZQBaseModel {
 public:
  qint64 contentId = 0;
  qint64 userId = 0;
  QString userNick;
  QString userCover;
  quint64 userRoleType = 0;  // 1 president, 2 vice-president, 3 member
  qint64 flag = 0;
  QString dynamicDesc;
  double createTime = 0;  // milliseconds since 1970
  qint64 commentCount = 0;  // never below 0
  QString topicPic;
  QString bigTopicPic;  // the full-size picture's address, filled in by the picture viewer
  qint64 groupID = 0;
  quint64 contentType = 0;    // 0 normal, 1 pinned, 2 recommended
  quint64 contentSource = 0;  // 1 recording, 16 recommendation, 17 text or image topic
  bool showRepublish = false;  // a local post whose publishing failed
  QString dynamicDescForDetail;  // the text as the detail screen shows it
  QString imageFilePath;         // the local picture of a post not yet published
  std::shared_ptr<ZQLGDynamicEntity> entity;

  // None for a value that is not an object.
  static std::shared_ptr<ZQListenerGroupDynamic> listenerGroupDynamicWithDict(const QJsonValue& dict,
                                                                              bool showRepublish);
  // No result for a reply that is not an object; one frame per element of its "list", in
  // order (posts built without the republish bar); an empty list when it has none.
  static ZQOptionalList<ZQLGDynamicFrame> getListenerGroupDynamicListWithData(const QJsonValue& reply);
};

// The cell layout of a post; setting the post lays it out.
class ZQLGDynamicFrame : public ZQBaseModel {
 public:
  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  void setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) { m_dynamic = std::move(dynamic); }

 private:
  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
};

}  // namespace zq

// Notices carry a post's frame in their user info.
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQLGDynamicFrame>)
