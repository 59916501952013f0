/*
 * Gives the row tests placeholder pictures and ready-filled model records, so that a test names
 * just the values it cares about. The pictures go into the shared ImageStore by name and have to
 * be registered before rows look them up. The record functions return a new object per call and
 * build on one another: detail starts from book, and downloadOf wraps a book or a programme. The
 * fixed numbers and names reappear in the tests' expected texts, so a change here needs one there.
 */
#pragma once
// Demo pictures and records for the book list row tests.
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"

#include <memory>

namespace zq::test::rows {

// The row pictures as plain coloured placeholders of their sizes.
inline void registerRowPictures() {
  using ui::ImageStore;
  // Tests compare some of these names with image().name(), among them loading_cover, album_icon
  // and book_icon, so the names matter as much as the sizes.
  ImageStore::registerPlaceholder("trash", QSizeF(18, 20), QColor(170, 170, 170));
  ImageStore::registerPlaceholder("into", QSizeF(8, 13), QColor(190, 190, 190));
  ImageStore::registerPlaceholder("new_prompt", QSizeF(20, 20), QColor(255, 90, 60));
  ImageStore::registerPlaceholder("serialize", QSizeF(32, 28), QColor(37, 191, 160));
  ImageStore::registerPlaceholder("finish", QSizeF(32, 28), QColor(90, 90, 200));
  ImageStore::registerPlaceholder("album_icon", QSizeF(16, 16), QColor(250, 170, 40));
  ImageStore::registerPlaceholder("book_icon", QSizeF(16, 16), QColor(60, 150, 230));
  ImageStore::registerPlaceholder("loading_cover", QSizeF(56, 56), QColor(225, 225, 225));
  ImageStore::registerPlaceholder("recommend_button", QSizeF(55, 30), QColor(255, 244, 225));
  ImageStore::registerPlaceholder("recommend_click_button", QSizeF(55, 30), QColor(243, 156, 17));
  ImageStore::registerPlaceholder("more_icon", QSizeF(9, 15), QColor(190, 190, 190));
}

inline std::shared_ptr<ZQBook> book(qint64 id, const QString& name, qint64 payType = 0, qint64 strategy = 0) {
  auto b = std::make_shared<ZQBook>();
  b->bId = id;
  b->setName(name);
  b->setAnnouncer(QStringLiteral("白露"));
  // Rows show this as 1.2万; the 120 sections and 7 downloads below are also expected word for
  // word.
  b->hot = 12345;
  b->sections = 120;
  b->state = 1;
  b->payType = payType;
  b->strategy = strategy;
  b->entityType = 4;
  b->downloadedSectionCount = 7;
  b->setCover(QString());
  return b;
}

inline std::shared_ptr<ZQBookDetail> detail(qint64 id, const QString& name, const QString& desc, qint64 payType = 0,
                                            qint64 strategy = 0) {
  // The temporary book lives until the end of this statement. It is made with both payment fields
  // at 0, so they are set on the detail afterwards.
  auto d = ZQBookDetail::initWithBook(book(id, name).get());
  d->payType = payType;
  d->strategy = strategy;
  d->setDesc(desc);
  return d;
}

inline std::shared_ptr<ZQCollection> collect(qint64 entityType, const QString& title, qint64 updateState) {
  auto c = std::make_shared<ZQCollection>();
  c->entityId = 300;
  c->entityType = entityType;
  c->entityTitle = title;
  c->setAnnouncer(QStringLiteral("老周"));
  c->setAuthor(QStringLiteral("阿月"));
  c->audioCount = 42;
  c->hot = 250000000;
  c->updateState = updateState;
  return c;
}

inline std::shared_ptr<ZQPlayHistory> history(qint64 entityType, const QString& title, qint64 updateState) {
  auto h = std::make_shared<ZQPlayHistory>();
  h->entityId = 400;
  h->entityType = entityType;
  h->setTitle(title);
  // Book rows are expected to show this announcer, while rows of entity type 2 show the author set
  // next.
  h->setAnnouncer(QStringLiteral("白露"));
  h->setAuthor(QStringLiteral("阿月"));
  h->audioCount = 18;
  h->updateState = updateState;
  return h;
}

inline std::shared_ptr<ZQDownloadItem> downloadOf(std::shared_ptr<ZQBaseModel> belong, qint64 entityType) {
  auto d = std::make_shared<ZQDownloadItem>();
  // Must agree with the real class of belong: 2 for a ZQProgramme, 4 for a ZQBook. The table test
  // casts by this number without a check.
  d->entityType = entityType;
  d->belong = std::move(belong);
  return d;
}

inline std::shared_ptr<ZQProgramme> programme(qint64 id, const QString& name) {
  auto p = std::make_shared<ZQProgramme>();
  p->pId = id;
  p->setName(name);
  p->setAnnouncer(QStringLiteral("阿月"));
  // Expected in download rows as 声音：33 and 已下载：5.
  p->sections = 33;
  p->downloadedAudioCount = 5;
  return p;
}

inline std::shared_ptr<ZQListenerGroupDetail> group(const QString& name) {
  auto g = std::make_shared<ZQListenerGroupDetail>();
  g->groupName = name;
  g->groupDesc = QStringLiteral("一起听，一起聊书里的故事。");
  g->topicCount = 15200;
  g->userCount = 321;
  return g;
}

}  // namespace zq::test::rows
