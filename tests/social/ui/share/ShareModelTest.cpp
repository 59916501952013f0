// The share record of every content kind, in the builder's test order, and the thumbnail
// it carries: the cached cover bounded by its JPEG size, the placeholder otherwise.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <QUrl>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQImageCacheManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "models/ZQTopic.h"
#include "platform/image/ImageCache.h"
#include "platform/ui/ImageStore.h"
#include "reader/text/ZQRBookDetail.h"
#include "social/ZQShareModelConstructor.h"
#include "social/ui/share/ZQShareArt.h"
#include "support/TestSupport.h"

namespace zq::test::share_model_test {
namespace {

using Builder = ZQShareModelConstructor;
// Asked for at each call, so the expected links follow the landing page in use while the test
// runs.
QString L() { return Builder::landingPage(); }

// Sets no cover, so records made here end up with the placeholder thumbnail. The same holds for
// programme() until a test gives it one.
std::shared_ptr<ZQBookDetail> book(qint64 id, const QString& name, const QString& announcer) {
  auto b = std::make_shared<ZQBookDetail>();
  b->bId = id;
  b->setName(name);
  b->setAnnouncer(announcer);
  return b;
}
std::shared_ptr<ZQProgramme> programme(qint64 id, const QString& name, const QString& announcer) {
  auto p = std::make_shared<ZQProgramme>();
  p->pId = id;
  p->name = name;
  p->announcer = announcer;
  return p;
}
std::shared_ptr<ZQListenerGroupDetail> group(qint64 id, const QString& name) {
  auto g = std::make_shared<ZQListenerGroupDetail>();
  g->groupId = id;
  g->groupName = name;
  return g;
}
// The author matters because the sentence for a post depends on whether it belongs to the active
// user.
std::shared_ptr<ZQListenerGroupDynamic> post(qint64 id, qint64 author) {
  auto p = std::make_shared<ZQListenerGroupDynamic>();
  p->contentId = id;
  p->userId = author;
  return p;
}

class ShareModelTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // The placeholder picture has to be registered before a model is built, as both the builder
    // and isPlaceholder() look for it.
    registerShareArt();
    // The memory tier outlives a test; what an earlier one cached must not count as cached.
    ImageCache::shared().clearMemory();
  }
  static void cache(const QString& url, const QImage& image) {
    // Stored under the key the image cache manager derives from the address. Storing under the
    // bare address could miss the entry the builder looks up.
    ImageCache::shared().storeInMemory(ZQImageCacheManager::cacheKeyForUrl(QUrl(url)), image);
  }
  static qsizetype jpegSize(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 gives the largest encoding, and the noise pictures below are sorted by this size
    // around the builder's limit.
    image.save(&buffer, "JPEG", 100);
    return bytes.size();
  }
  static bool isPlaceholder(const ui::Image& image) {
    // Compares the pixels, not the object, so any picture with the same content counts as the
    // placeholder.
    return image.pixels() == ui::ImageStore::named(QStringLiteral("share_no_cover")).pixels();
  }
};

TEST_F(ShareModelTest, EveryKindGivesItsTypeIdsLinkAndSentences) {
  auto collection = std::make_shared<ZQListenCollectionDetail>();
  collection->folderId = 66;
  collection->collectionName = QStringLiteral("睡前");
  collection->authorName = QStringLiteral("青禾");
  // A copy that differs in one field only, so the extra words about the author in its title can
  // come from nothing but the folder type.
  auto own = std::make_shared<ZQListenCollectionDetail>(*collection);
  own->backFolderType = 1;
  auto person = std::make_shared<ZQAnnouncer>();
  person->aId = 4020;
  person->nickName = QStringLiteral("白露");
  auto topic = std::make_shared<ZQTopic>();
  topic->tId = 88;
  topic->name = QStringLiteral("夏夜");
  topic->desc = QStringLiteral("凉风");
  auto reader = std::make_shared<ZQRBookDetail>();
  reader->bookId = 901;
  reader->name = QStringLiteral("山海");
  reader->author = QStringLiteral("李四");
  auto chapter = std::make_shared<ZQSection>();
  chapter->sId = 55;
  // The chapter's id and its number differ on purpose in this data. The book track's record
  // carries the id 55 as sonId, while its link says sonId=3, the chapter number.
  chapter->section = 3;
  chapter->name = QStringLiteral("第三回");
  auto audio = std::make_shared<ZQProgrammeAudio>();
  audio->aId = 77;
  audio->name = QStringLiteral("第一期");
  // The active user's own id decides between the two post sentences: this id gives "发了", and me +
  // 1 gives "发现了".
  const qint64 me = ZQUserManager::shareUserManager().activeUserId();
  const auto xiyou = book(7, QStringLiteral("西游"), QStringLiteral("张三"));
  const auto radio = programme(5, QStringLiteral("夜读"), QStringLiteral("王五"));
  const auto gather = group(30, QStringLiteral("读书"));

  struct Case {
    const char* what;
    ZQShareContent content;
    qint64 type, entityId, sonId;
    QString url, title, desc;
  };
  const QString web = QStringLiteral("http://127.0.0.1:18686/pages/a?x=1");
  // In a list the last number chooses the form: 1 for a web page, 2 for a post, 3 for a track. A
  // track's third item is its type: 4 with a book gives record type 1, 2 with a programme gives
  // type 2, and 9 matches nothing. Lists too short or with the wrong records keep the empty
  // default sentence.
  const Case cases[] = {
      {"book", ZQShareContent::of(xiyou), 4, 7, 0, L() + "?book=7&type=4",
       QStringLiteral("由张三主播的《西游》，推收听。") + L() + "?book=7&type=4", {}},
      {"reader book", ZQShareContent::of(reader), 20, 901, 0, L() + "?book=901&type=20",
       QStringLiteral("由李四著作的山海，推荐阅读。") + L() + "?book=901&type=20", {}},
      {"programme", ZQShareContent::of(radio), 2, 5, 0, L() + "?book=5&type=2",
       QStringLiteral("由王五主播的《夜读》，推荐收听。") + L() + "?book=5&type=2", {}},
      {"group", ZQShareContent::of(gather), 12, 30, 0, L() + "?book=30&type=12",
       QStringLiteral("墨鲸听书《读书》听友会 ") + L() + "?book=30&type=12", {}},
      {"collection", ZQShareContent::of(collection), 11, 66, 0, L() + "?book=66&type=11",
       QStringLiteral("听单睡前 ") + L() + "?book=66&type=11", {}},
      {"default collection", ZQShareContent::of(own), 11, 66, 0, L() + "?book=66&type=11",
       QStringLiteral("听单睡前 ") + L() + QStringLiteral("?book=66&type=11青禾喜欢的书籍"), {}},
      {"announcer", ZQShareContent::of(person), 13, 4020, 0, L() + "?book=4020&type=13",
       QStringLiteral("原来白露在体验最新潮的在线听书啦，不错哦，打开看看 ") + L() + "?book=4020&type=13", {}},
      {"topic", ZQShareContent::of(topic), 14, 88, 0, L() + "?book=88&type=14",
       QStringLiteral("墨鲸听书专题:《夏夜》 ") + Builder::webHome(), QStringLiteral("凉风 ") + L() + "?book=88&type=14"},
      {"web page", ZQShareContent::webPage(web, QStringLiteral("活动")), 21, 0, 0, web, QStringLiteral("活动") + web, {}},
      {"own post", ZQShareContent::ofList({gather, post(801, me), qint64(2)}), 10, 801, 30,
       L() + "?book=801&type=10&pEntityId=30", QStringLiteral("读书听友会求赞求评论"),
       QStringLiteral("我在墨鲸听书读书听友会发了这个帖子，求赞求评论。")},
      {"another's post", ZQShareContent::ofList({gather, post(802, me + 1), qint64(2)}), 10, 802, 30,
       L() + "?book=802&type=10&pEntityId=30", QStringLiteral("读书听友会求赞求评论"),
       QStringLiteral("我在墨鲸听书读书听友会发现了这个帖子，求赞求评论。")},
      {"programme track", ZQShareContent::ofList({radio, audio, qint64(2), qint64(3)}), 2, 5, 77,
       L() + "?type=2&book=5&sonId=77", QStringLiteral("第一期, 王五主播的《夜读》。") + L() + "?type=2&book=5&sonId=77", {}},
      {"book track", ZQShareContent::ofList({xiyou, chapter, qint64(4), qint64(3)}), 1, 7, 55,
       L() + "?type=4&book=7&sonId=3", QStringLiteral("第三回, 张三主播的《西游》。") + L() + "?type=4&book=7&sonId=3", {}},
      // Nothing matches: no ids, no link.
      {"short web list", ZQShareContent::ofList({web, qint64(1)}), 21, 0, 0, {}, QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"post list of the wrong records", ZQShareContent::ofList({radio, post(1, me), qint64(2)}), 0, 0, 0, {},
       QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"short post list", ZQShareContent::ofList({gather, qint64(2)}), 0, 0, 0, {}, QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"track of type 9", ZQShareContent::ofList({xiyou, chapter, qint64(9), qint64(3)}), 0, 0, 0, {},
       QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"short track list", ZQShareContent::ofList({xiyou, chapter, qint64(3)}), 0, 0, 0, {},
       QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"empty list", ZQShareContent::ofList({}), 0, 0, 0, {}, QStringLiteral("由主播的《》，推荐收听。"), {}},
      {"a record of another class", ZQShareContent::of(chapter), 0, 0, 0, {}, QStringLiteral("由主播的《》，推荐收听。"), {}},
  };
  for (const Case& c : cases) {
    const ZQShareModel m = Builder::shareModelWithModel(c.content);
    EXPECT_EQ(m.modelType, c.type) << c.what;
    EXPECT_EQ(m.entityId, c.entityId) << c.what;
    EXPECT_EQ(m.sonId, c.sonId) << c.what;
    EXPECT_EQ(m.url, c.url) << c.what;
    EXPECT_EQ(m.title, c.title) << c.what;
    EXPECT_EQ(m.desc, c.desc) << c.what;
    // The builder leaves the platform at 0, whatever the content.
    EXPECT_EQ(m.platform, 0) << c.what;
    // A thumbnail is present even when nothing matched, so the adapters always have a picture from
    // this builder.
    EXPECT_FALSE(m.thumb.isNull()) << c.what;
  }
}

TEST_F(ShareModelTest, HostileFieldsGiveEmptyPartsAndNeverCrash) {
  // All fields are left at their defaults: the names become empty parts of the sentence, and the
  // id 0 still goes into the link.
  auto nameless = std::make_shared<ZQBookDetail>();
  const ZQShareModel m = Builder::shareModelWithModel(ZQShareContent::of(nameless));
  EXPECT_EQ(m.title, QStringLiteral("由主播的《》，推收听。") + L() + "?book=0&type=4");
  // Placeholders in names are taken as text, a huge title as it is.
  const auto odd = book(9, QString(10000, QChar(0x4E66)), QStringLiteral("%1%2"));
  const ZQShareModel big = Builder::shareModelWithModel(ZQShareContent::of(odd));
  // The announcer is literally "%1%2". Filling the sentence with chained arg() calls would put the
  // book's name into those markers; here they survive as text.
  EXPECT_TRUE(big.title.startsWith(QStringLiteral("由%1%2主播的《")));
  EXPECT_GT(big.title.size(), 10000);
  auto topic = std::make_shared<ZQTopic>();
  // An address with a space and a broken percent escape must still end in the placeholder rather
  // than stop the share.
  topic->cover = QStringLiteral("http://127.0.0.1:1/a b/%zz.png");
  EXPECT_TRUE(isPlaceholder(Builder::shareModelWithModel(ZQShareContent::of(topic)).thumb));
}

TEST_F(ShareModelTest, ThumbnailsComeFromTheCacheOnlyAndAreBoundedByTheirJpegSize) {
  // An uncached cover gives the placeholder and no request.
  auto topic = std::make_shared<ZQTopic>();
  topic->tId = 1;
  topic->cover = service->baseUrl() + QStringLiteral("/files/images/t.png");
  EXPECT_TRUE(isPlaceholder(Builder::shareModelWithModel(ZQShareContent::of(topic)).thumb));
  // Waits until any request would have arrived; only then do the two zero counts show that the
  // builder didn't fetch the cover, under either its sized or its plain name.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(arrived(QStringLiteral("/files/images/t_720x238.png")), 0);
  EXPECT_EQ(arrived(QStringLiteral("/files/images/t.png")), 0);

  // The topic's cover is looked up with its size tail.
  const QImage small(40, 30, QImage::Format_RGB32);
  QImage flat = small;
  // Filling detaches this image from the one it was copied from and gives it defined pixels, which
  // a newly made QImage doesn't have.
  flat.fill(QColor(20, 120, 200));
  // For a topic the size goes in before the extension: "t.png" is looked up as "t_720x238.png".
  cache(service->baseUrl() + QStringLiteral("/files/images/t_720x238.png"), flat);
  const ZQShareModel m = Builder::shareModelWithModel(ZQShareContent::of(topic));
  EXPECT_FALSE(isPlaceholder(m.thumb));
  // A picture within the limit keeps its own size and isn't scaled up.
  EXPECT_EQ(m.thumb.pixels().size(), QSize(40, 30));

  // Noise pictures on each side of the limit.
  QRandomGenerator random(7);
  QImage below, above;
  // The side grows by 2 until the first picture passes the limit. Each smaller one overwrites the
  // last, so the loop ends with the largest that fits and the smallest that doesn't. Noise
  // compresses badly, which makes the size climb quickly, and the fixed seed repeats the same
  // pictures on every run.
  for (int side = 16; side < 400 && above.isNull(); side += 2) {
    QImage noise(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
      // The generator fills all 32 bits, so the top byte is forced to full opacity.
      for (int x = 0; x < side; ++x) noise.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    (jpegSize(noise) <= Builder::kThumbMaxBytes ? below : above) = noise;
  }
  ASSERT_FALSE(below.isNull());
  ASSERT_FALSE(above.isNull());
  // Each call uses its own file name, so the two pictures don't share a cache entry. A programme's
  // cover is looked up by its plain address, without the size tail a topic gets.
  const auto withCover = [&](const QImage& image, const QString& name) {
    const QString url = service->baseUrl() + QStringLiteral("/files/images/") + name;
    cache(url, image);
    auto p = programme(3, QStringLiteral("夜读"), QStringLiteral("王五"));
    p->cover = url;
    return Builder::shareModelWithModel(ZQShareContent::of(p)).thumb;
  };
  EXPECT_EQ(withCover(below, QStringLiteral("below.jpg")).pixels().size(), below.size());
  const ui::Image bounded = withCover(above, QStringLiteral("above.jpg"));
  // Over the limit the picture is reduced to 80 by 80, whatever its original side was.
  EXPECT_EQ(bounded.pixels().size(), QSize(80, 80));

  // A corrupt file in the disk tier reads as nothing cached.
  const QString corrupt = service->baseUrl() + QStringLiteral("/files/images/corrupt.jpg");
  // Written to the disk tier only, so the memory lookup misses and the file is really read. It
  // begins like a JPEG but can't be decoded.
  ImageCache::storeOnDisk(ZQImageCacheManager::cacheKeyForUrl(QUrl(corrupt)), QByteArray("\xFF\xD8 not a jpeg"));
  auto p = programme(4, QStringLiteral("夜读"), QStringLiteral("王五"));
  p->cover = corrupt;
  EXPECT_TRUE(isPlaceholder(Builder::shareModelWithModel(ZQShareContent::of(p)).thumb));
}

}  // namespace
}  // namespace zq::test::share_model_test
