#pragma once
// What the play manager's satellites (permission check, history saver) read of it: the
// loaded book or programme, the current track and its position. The play manager
// implements it; tests give a double.
#include <QtGlobal>
#include <memory>

namespace zq {

class ZQBaseModel;
class ZQPlayItem;

class AudioPlayCurrent {
 public:
  virtual ~AudioPlayCurrent() = default;

  // 4 book, 2 programme, 0 nothing loaded.
  virtual qint64 currentEntityType() const = 0;
  // Id of the loaded book or programme.
  virtual qint64 currentEntityId() const = 0;
  // Id of the current chapter or audio.
  virtual qint64 currentSubEntityId() const = 0;
  // 0 online list, 1 downloaded list.
  virtual qint64 currentListType() const = 0;
  // The current track, or none. The history saver writes its position fields.
  virtual std::shared_ptr<ZQPlayItem> currentPlayItem() const = 0;
  // Play position and track length in seconds.
  virtual double currentPlayTime() const = 0;
  virtual double currentDuration() const = 0;
  // The current chapter as its play-list page brought it (its purchase state of then), or
  // none.
  virtual std::shared_ptr<const ZQBaseModel> currentSubEntityRecord() const { return nullptr; }
};

}  // namespace zq
