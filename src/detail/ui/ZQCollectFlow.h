#pragma once
// Filing an item (a book detail, or a programme on the player) into one of the user's own
// listen collections, or taking it out again. One flow for every screen with a collect
// button: the host gives the item, the screen to navigate from, the button's state
// callback and a hook for screens it presents; the flow owns the chooser, the confirmation,
// the 100-item limit and the store updates.
//
// The store's answer decides: the success HUD, the cover, the count, the
// "CollectionItemsChanged" notification and the mark follow only a successful save or
// delete; a failure shows a short tip and changes nothing.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"
#include "platform/ui/ViewController.h"

namespace zq {

class ZQCollection;
class ZQListenCollection;

inline constexpr const char* kCollectionItemsChangedNotification = "CollectionItemsChanged";

struct ZQCollectHost {
  // A ZQBookDetail (entity type 4) or a ZQProgramme (entity type 2).
  std::shared_ptr<ZQBaseModel> item;
  QPointer<ui::ViewController> hostScreen;
  // true after the item was stored, false after it was removed.
  std::function<void(bool marked)> markCallback;
  // Runs when the flow pushes or presents a screen over the host.
  std::function<void()> presentedHook;
  // The question asked before the item is taken out; empty asks the book's question.
  QString removalMessage;
};

// The store operations the flow calls; tests replace them.
class ZQCollectStore {
 public:
  virtual ~ZQCollectStore() = default;
  virtual bool save(const ZQBaseModel& item, const ZQListenCollection& collection);
  virtual bool remove(const std::shared_ptr<ZQCollection>& stored);
};

class ZQCollectFlow {
 public:
  static constexpr qint64 kItemsLimit = 100;

  // `collected`: the item's state now (the caller reads it from the store at the tap).
  static void run(const ZQCollectHost& host, bool collected);
  // Null restores the listen-collection store.
  static void setStore(std::shared_ptr<ZQCollectStore> store);

 private:
  static void collect(const ZQCollectHost& host);
  static void uncollect(const ZQCollectHost& host);
  static void fileInto(const ZQCollectHost& host, const std::shared_ptr<ZQListenCollection>& collection);
  static void createCollection(const ZQCollectHost& host);
};

}  // namespace zq
