/*
 * Turns share content into the record an adapter sends. One chain of tests picks the first
 * matching kind, a model object or a list read by its last element, and fills in ids, link, cover
 * name and texts. Kinds that set no title of their own get one from a template at the end, and the
 * thumbnail is then looked up from the cover address. The list accessors answer with an empty
 * value instead of failing, so the chain can probe any list.
 */
#include "social/ZQShareModelConstructor.h"

#include <QBuffer>

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "data/ZQImageCacheManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Config.h"
#include "platform/ui/ImageStore.h"
#include "reader/text/ZQRBookDetail.h"

namespace zq {

// For [link, title, 1] this gives 1. An empty list, or one ending in a text or a record, gives 0,
// which matches no list branch.
qint64 ZQShareContent::listKind() const {
  if (list.empty()) return 0;
  const auto* kind = std::get_if<qint64>(&list.back());
  return kind ? *kind : 0;
}

QString ZQShareContent::textAt(size_t i) const {
  if (i >= list.size()) return QString();
  const auto* text = std::get_if<QString>(&list[i]);
  return text ? *text : QString();
}

// A real 0 and a missing or non-numeric element look the same to the caller.
qint64 ZQShareContent::numberAt(size_t i) const {
  if (i >= list.size()) return 0;
  const auto* number = std::get_if<qint64>(&list[i]);
  return number ? *number : 0;
}

QString ZQShareModelConstructor::landingPage() { return Config::value(QStringLiteral("share.landingPage")); }

QString ZQShareModelConstructor::webHome() { return Config::value(QStringLiteral("web.home")); }

QString ZQShareModelConstructor::constructURLWithType(qint64 type, qint64 entityId) {
  // Type 4 and id 77 give "L?book=77&type=4", L being the landing page; the entity id comes before
  // the type.
  return QStringLiteral("%1?book=%2&type=%3").arg(landingPage()).arg(entityId).arg(type);
}

ui::Image ZQShareModelConstructor::thumbnailForCover(const QString& coverUrl) {
  // An empty address skips the cache lookup and ends at the placeholder, as a cover that is not
  // cached does.
  const QImage cached = coverUrl.isEmpty() ? QImage() : ZQImageCacheManager::shareManager().imageFromCacheWithUrl(coverUrl);
  if (cached.isNull()) return ui::ImageStore::named(QStringLiteral("share_no_cover"));
  // Encoded only to be measured.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  cached.save(&buffer, "JPEG", 100);
  const ui::Image image(cached);
  // 32768 bytes still pass at full size; 32769 are redrawn. The JPEG bytes are dropped either way,
  // and the returned image comes from the cached picture.
  if (jpeg.size() > kThumbMaxBytes) return scaleToSize(image, QSizeF(80, 80));
  return image;
}

ZQShareModel ZQShareModelConstructor::shareModelWithModel(const ZQShareContent& content) {
  ZQShareModel m;
  QString name, announcer, cover, title, desc;
  qint64 type = 0;
  bool titled = false;
  const auto& object = content.object;
  // The flag, not the text, marks a title as set, so an empty title given here still keeps the
  // template below from replacing it.
  const auto setTitle = [&](const QString& t) {
    title = t;
    titled = true;
  };
  const qint64 kind = content.listKind();
  const size_t size = content.list.size();

  // For a list the object is null, so each cast in this chain fails and control reaches the list
  // tests.
  if (const auto book = std::dynamic_pointer_cast<ZQBookDetail>(object)) {
    type = ZQShareModel::kBook;
    m.entityId = book->bId;
    m.url = constructURLWithType(type, book->bId);
    announcer = book->announcer;
    name = book->name;
    cover = book->cover();
  } else if (const auto reader = std::dynamic_pointer_cast<ZQRBookDetail>(object)) {
    type = ZQShareModel::kReaderBook;
    m.entityId = reader->bookId;
    m.url = constructURLWithType(type, reader->bookId);
    name = reader->name;
    cover = reader->cover;
    // The sentence carries the link, so m.url has to be filled in before it is built; the other
    // titles with a link rely on the same order.
    setTitle(QStringLiteral("由%1著作的%2，推荐阅读。%3").arg(reader->author, reader->name, m.url));
  } else if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(object)) {
    type = ZQShareModel::kProgramme;
    m.entityId = programme->pId;
    m.url = constructURLWithType(type, programme->pId);
    announcer = programme->announcer;
    name = programme->name;
    cover = programme->cover;
  } else if (const auto group = std::dynamic_pointer_cast<ZQListenerGroupDetail>(object)) {
    type = ZQShareModel::kGroup;
    m.entityId = group->groupId;
    m.url = constructURLWithType(type, group->groupId);
    name = group->groupName;
    cover = group->cover;
  } else if (const auto collection = std::dynamic_pointer_cast<ZQListenCollectionDetail>(object)) {
    type = ZQShareModel::kCollection;
    m.entityId = collection->folderId;
    m.url = constructURLWithType(type, collection->folderId);
    name = collection->collectionName;
    cover = collection->collectionCover;
    QString sentence = QStringLiteral("听单%1 %2").arg(collection->collectionName, m.url);
    // Folders of this type get the author's name and a closing phrase added after the link; the
    // others end with the link.
    if (collection->backFolderType == 1) sentence = QStringLiteral("%1%2喜欢的书籍").arg(sentence, collection->authorName);
    setTitle(sentence);
  } else if (const auto person = std::dynamic_pointer_cast<ZQAnnouncer>(object)) {
    type = ZQShareModel::kPerson;
    m.entityId = person->aId;
    m.url = constructURLWithType(type, person->aId);
    announcer = person->nickName;
    cover = person->cover;
    setTitle(QStringLiteral("原来%1在体验最新潮的在线听书啦，不错哦，打开看看 %2").arg(person->nickName, m.url));
  } else if (const auto topic = std::dynamic_pointer_cast<ZQTopic>(object)) {
    type = ZQShareModel::kTopic;
    m.entityId = topic->tId;
    m.url = constructURLWithType(type, topic->tId);
    name = topic->name;
    // The cover address is changed to a sized variant first, so the cache is searched under that
    // address and not under the plain topic cover.
    cover = ZQTools::getNewImageUrlWithTail(QStringLiteral("720x238"), topic->cover);
    desc = QStringLiteral("%1 %2").arg(topic->desc, m.url);
  } else if (object) {
    // A record of no known kind: type 0, no ids, no link.
  } else if (kind == 1 && size >= 3) {
    type = ZQShareModel::kWebPage;
    m.url = content.textAt(0);
    // Title and link are joined with nothing between them: "News" and "http" would give
    // "Newshttp".
    setTitle(content.textAt(1) + content.textAt(0));
  } else if (kind == 1) {
    type = ZQShareModel::kWebPage;
  } else if (const auto g = content.recordAt<ZQListenerGroupDetail>(0);
             kind == 2 && size >= 3 && g && content.recordAt<ZQListenerGroupDynamic>(1)) {
    // Both records have been checked by the condition, so post and g are not null here. The list
    // has the form [group, post, 2].
    const auto post = content.recordAt<ZQListenerGroupDynamic>(1);
    type = ZQShareModel::kPost;
    m.entityId = post->contentId;
    m.sonId = g->groupId;
    // Post 31 in group 8 gives "L?book=31&type=10&pEntityId=8": the post is the main entity and
    // the group travels as its parent.
    m.url = QStringLiteral("%1?book=%2&type=%3&pEntityId=%4").arg(landingPage()).arg(post->contentId).arg(10).arg(g->groupId);
    name = g->groupName;
    cover = g->cover;
    setTitle(QStringLiteral("%1听友会求赞求评论").arg(g->groupName));
    // The wording depends on who shares: the author of the post is said to have published it,
    // anyone else to have come across it.
    const bool own = post->userId == ZQUserManager::shareUserManager().activeUserId();
    desc = (own ? QStringLiteral("我在墨鲸听书%1听友会发了这个帖子，求赞求评论。")
                : QStringLiteral("我在墨鲸听书%1听友会发现了这个帖子，求赞求评论。"))
               .arg(g->groupName);
  } else if (kind == 3 && size >= 4 && content.numberAt(2) == 2 && content.recordAt<ZQProgramme>(0) &&
             content.recordAt<ZQProgrammeAudio>(1)) {
    // Here the list is [album, track, 2, 3]: the last element picks the playing-track form and the
    // one before it says that the album is a programme.
    const auto album = content.recordAt<ZQProgramme>(0);
    const auto audio = content.recordAt<ZQProgrammeAudio>(1);
    type = ZQShareModel::kProgramme;
    m.entityId = album->pId;
    m.sonId = audio->aId;
    // Programme 5 with track 9 gives "L?type=2&book=5&sonId=9".
    m.url = QStringLiteral("%1?type=%2&book=%3&sonId=%4").arg(landingPage()).arg(2).arg(album->pId).arg(audio->aId);
    cover = album->cover;
    setTitle(QStringLiteral("%1, %2主播的《%3》。%4").arg(audio->name, album->announcer, album->name, m.url));
  } else if (kind == 3 && size >= 4 && content.numberAt(2) == 4 && content.recordAt<ZQBookDetail>(0) &&
             content.recordAt<ZQSection>(1)) {
    const auto album = content.recordAt<ZQBookDetail>(0);
    const auto chapter = content.recordAt<ZQSection>(1);
    type = ZQShareModel::kChapter;
    m.entityId = album->bId;
    m.sonId = chapter->sId;
    // The link says type 4, the book code, while modelType is kChapter, 1. Its sonId is the
    // chapter's section and the record's sonId is sId: with sId 900 and section 12 the link ends
    // in "sonId=12".
    m.url = QStringLiteral("%1?type=%2&book=%3&sonId=%4").arg(landingPage()).arg(4).arg(album->bId).arg(chapter->section);
    cover = album->cover();
    setTitle(QStringLiteral("%1, %2主播的《%3》。%4").arg(chapter->name, album->announcer, album->name, m.url));
  }

  // Used by the templates below; kinds that called setTitle ignore it.
  const QString wrapped = QStringLiteral("《%1》").arg(name);
  if (!titled) {
    switch (type) {
      case ZQShareModel::kBook:
        title = QStringLiteral("由%1主播的%2，推收听。%3").arg(announcer, wrapped, m.url);
        break;
      case ZQShareModel::kGroup:
        title = QStringLiteral("墨鲸听书%1听友会 %2").arg(wrapped, m.url);
        break;
      case ZQShareModel::kTopic:
        // A topic title ends with the web home; the link to the topic itself is in the
        // description.
        title = QStringLiteral("墨鲸听书专题:%1 ").arg(wrapped) + webHome();
        break;
      default:
        title = QStringLiteral("由%1主播的%2，推荐收听。%3").arg(announcer, wrapped, m.url);
        break;
    }
  }
  // Done once for whichever branch ran. A kind that set no cover, such as a web page, gets the
  // placeholder.
  m.thumb = thumbnailForCover(cover);
  m.title = title;
  m.desc = desc;
  m.modelType = type;
  return m;
}

}  // namespace zq
