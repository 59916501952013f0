#pragma once
// A post of a listener group and the book, programme or recording attached to it. The
// parser rewrites the post's link markup, keeps a list text (empty lines removed) and a
// detail text, and finds the topics of both. The counts screens change and cells follow
// are observable.
#include "models/AttributeString.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

namespace zq {

class ZQLGDynamicFrame;

// The item attached to a group post: a book, programme or recording.
class ZQLGDynamicEntity : public ZQBaseModel {
 public:
  qint64 entityId = 0;
  qint64 entityType = 0;  // 1 recording, 2 programme, 4 book
  QString entityName;     // absent: the resource is gone
  QString entityCover;
  QString announcer;      // announcer of a book, uploader of a programme
  qint64 playCount = 0;
  qint64 sections = 0;
  quint64 source = 0;
  Observable<qint64> entityFlag;  // 0x8: the viewer likes the post
  Observable<qint64> likeCount;   // likes of the post
  qint64 playTime = 0;            // seconds
  QString playUrl;                // address, or the local file of a recording not yet posted
  qint64 fileId = 0;

  static constexpr qint64 kLikedFlag = 0x8;
  bool isLiked() const { return (entityFlag.get() & kLikedFlag) != 0; }

  // Never none: a value that is not an object gives an entity of defaults.
  static std::shared_ptr<ZQLGDynamicEntity> LGDynamicEntityWithDict(const QJsonValue& dict);
};

class ZQListenerGroupDynamic : public ZQBaseModel {
 public:
  qint64 contentId = 0;
  qint64 userId = 0;
  QString userNick;
  QString userCover;
  quint64 userRoleType = 0;  // 1 president, 2 vice-president, 3 member; 0 for local posts
  qint64 flag = 0;           // 0x4000 member mark; 0x8000 or 0x8 verified
  QString dynamicDesc;       // the list text
  QString dynamicDescForDetail;  // the detail text
  double createTime = 0;     // milliseconds since 1970
  Observable<qint64> commentCount;  // never below 0
  qint64 likeCount = 0;      // the post's own; screens show and sort by the entity's
  QString topicPic;
  qint64 groupID = 0;
  QString bigTopicPic;       // the full-size picture's address, filled in by the picture viewer
  quint64 contentType = 0;   // 0 normal, 1 pinned, 2 recommended
  quint64 contentSource = 0; // 1 recording, 16 recommendation, 17 text or image topic
  std::shared_ptr<ZQLGDynamicEntity> entity = std::make_shared<ZQLGDynamicEntity>();
  bool showRepublish = false;  // a local post whose publishing failed
  QList<ZQAttributeNode> attributies;           // topics of dynamicDesc
  QList<ZQAttributeNode> attributiesForDetail;  // topics of dynamicDescForDetail
  bool haveLink = false;
  ZQRange linkStrRange;  // the link's visible text in dynamicDescForDetail
  QString linkAddress;   // as the text gave it; open it only through classifyPostLink
  QString imageFilePath; // the local picture of a post not yet published

  enum : quint64 { kContentNormal = 0, kContentPinned = 1, kContentRecommended = 2 };
  enum : quint64 { kSourceRecording = 1, kSourceRecommendation = 16, kSourceTopic = 17 };

  bool isTrueOfStateType(qint64 mask) const { return (flag & mask) != 0; }
  bool isMember() const { return isTrueOfStateType(0x4000); }
  bool isVip() const;
  // Whether the row shows a picture: a server picture, or the file of a failed local post.
  bool hasPicture() const;

  // Finds the first link markup "<url=address>text</url>" (either case) and replaces it by
  // its text in both texts. Malformed markup stays as typed, without a link.
  void checkLink();
  // The list text without its empty lines, and the topics of both texts; run after the
  // texts are set (the parser does; so do the builders of local posts, after checkLink).
  void prepareTexts();

  // None for a value that is not an object.
  static std::shared_ptr<ZQListenerGroupDynamic> listenerGroupDynamicWithDict(const QJsonValue& dict,
                                                                              bool showRepublish);
  // No result for a reply that is not an object; one list layout per element of its
  // "list", in order (posts built without the republish bar); an element that is not an
  // object gives a layout without a post.
  static ZQOptionalList<ZQLGDynamicFrame> getListenerGroupDynamicListWithData(const QJsonValue& reply);
};

}  // namespace zq

// Notices carry a post's frame in their user info.
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQLGDynamicFrame>)
