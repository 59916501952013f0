// A listening-history record turned into what the detail screens and the player need.
#include <gtest/gtest.h>

#include "account/ZQUserManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"

namespace zq {
namespace {

std::shared_ptr<ZQPlayHistory> record(qint64 entityType) {
  auto h = std::make_shared<ZQPlayHistory>();
  h->entityId = 321;
  h->entityType = entityType;
  h->setTitle(QStringLiteral("三体"));
  h->setCover(QStringLiteral("http://127.0.0.1/c.jpg"));
  h->setAuthor(QStringLiteral("作者"));
  h->setAnnouncer(QStringLiteral("主播"));
  h->audioCount = 40;
  h->audioId = 9001;
  h->audioIndex = 7;
  h->progress = 65.5;
  h->enterType = 1;
  return h;
}

TEST(PlayHistoryTransform, BuildsTheEntityAndItemOfEachRecordType) {
  struct Got {
    int calls = 0;
    std::shared_ptr<ZQBaseModel> entity, item;
  };
  auto run = [](const ZQPlayHistory* h) {
    Got got;
    ZQUserManager::shareUserManager().transformWithPlayHistory(h, [&](auto entity, auto item) {
      ++got.calls;
      got.entity = entity;
      got.item = item;
    });
    return got;  // the completion ran before the call returned
  };

  const auto bookRecord = record(4);
  Got book = run(bookRecord.get());
  ASSERT_EQ(book.calls, 1);
  auto detail = std::dynamic_pointer_cast<ZQBookDetail>(book.entity);
  auto section = std::dynamic_pointer_cast<ZQSection>(book.item);
  ASSERT_TRUE(detail && section);
  EXPECT_EQ(detail->bId, 321);
  EXPECT_EQ(detail->name, "三体");
  EXPECT_EQ(detail->storedCover(), "http://127.0.0.1/c.jpg");
  EXPECT_EQ(detail->author, "作者");
  EXPECT_EQ(detail->announcer, "主播");
  EXPECT_EQ(detail->sections, 40);
  EXPECT_EQ(detail->enterPlayType, 1);
  EXPECT_EQ(section->sBookId, 321);
  EXPECT_EQ(section->sId, 9001);
  EXPECT_EQ(section->section, 7);
  EXPECT_DOUBLE_EQ(section->playTime, 65.5);

  const auto programmeRecord = record(2);
  Got programme = run(programmeRecord.get());
  ASSERT_EQ(programme.calls, 1);
  auto p = std::dynamic_pointer_cast<ZQProgramme>(programme.entity);
  auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(programme.item);
  ASSERT_TRUE(p && audio);
  EXPECT_EQ(p->pId, 321);
  EXPECT_EQ(p->name, "三体");
  EXPECT_EQ(p->cover, "http://127.0.0.1/c.jpg");
  EXPECT_EQ(p->nickName, "作者");
  EXPECT_EQ(p->announcer, "主播");
  EXPECT_EQ(p->sections, 40);
  EXPECT_EQ(audio->aId, 9001);
  EXPECT_EQ(audio->section, 7);
  EXPECT_DOUBLE_EQ(audio->playTime, 65.5);

  // Other record types, and no record at all, give nothing (but the completion still runs).
  for (qint64 type : {0, 1, 3, 5, -1}) {
    const auto other = record(type);
    Got none = run(other.get());
    EXPECT_EQ(none.calls, 1) << type;
    EXPECT_FALSE(none.entity || none.item) << type;
  }
  Got none = run(nullptr);
  EXPECT_EQ(none.calls, 1);
  EXPECT_FALSE(none.entity || none.item);
}

}  // namespace
}  // namespace zq
