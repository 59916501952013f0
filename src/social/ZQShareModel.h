#pragma once
// What one share carries, whatever the page and the target: the texts, the link, the
// thumbnail and the ids the platform message and the share report are made of; and the
// content a page hands to the share menu (a record, or a list ending in its kind).
#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "models/ZQBaseModel.h"
#include "platform/ui/Image.h"

namespace zq {

class ZQShareModel {
 public:
  // modelType codes.
  static constexpr qint64 kChapter = 1, kProgramme = 2, kBook = 4, kPost = 10, kCollection = 11, kGroup = 12,
                          kPerson = 13, kTopic = 14, kReaderBook = 20, kWebPage = 21;
  // platform codes, written by the adapter before it sends.
  static constexpr qint64 kWechatFriend = 0, kWechatMoment = 1, kQQFriend = 2, kQZone = 3, kWeibo = 4;

  qint64 entityId = 0;
  qint64 sonId = 0;
  ui::Image thumb;
  QString url;
  QString title;
  QString desc;
  qint64 modelType = 0;
  qint64 platform = 0;
};

// One element of a content list: a number, a text or a record.
using ZQShareElement = std::variant<std::monostate, qint64, QString, std::shared_ptr<ZQBaseModel>>;

// The share content: a record, or a list whose last element is its kind (1 web page
// [link, title, 1], 2 group post [group, post, 2], 3 playing track [album, track, type, 3]).
struct ZQShareContent {
  std::shared_ptr<ZQBaseModel> object;
  std::vector<ZQShareElement> list;

  static ZQShareContent of(std::shared_ptr<ZQBaseModel> record) { return {std::move(record), {}}; }
  static ZQShareContent ofList(std::vector<ZQShareElement> elements) { return {nullptr, std::move(elements)}; }
  static ZQShareContent webPage(const QString& link, const QString& title) { return ofList({link, title, qint64(1)}); }
  bool isList() const { return !object; }
  // The list's kind (its last element when that is a number), 0 otherwise.
  qint64 listKind() const;
  // Element `i` as a text or a record of `T`; empty when it is not one.
  QString textAt(size_t i) const;
  qint64 numberAt(size_t i) const;
  template <typename T>
  std::shared_ptr<T> recordAt(size_t i) const {
    if (i >= list.size()) return nullptr;
    const auto* record = std::get_if<std::shared_ptr<ZQBaseModel>>(&list[i]);
    return record ? std::dynamic_pointer_cast<T>(*record) : nullptr;
  }
};

}  // namespace zq
