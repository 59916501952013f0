#pragma once
// What the full-screen player derives from the shared play manager: titles, whether the
// held record matches the current entity, and whether the book has a related e-book.
#include <QString>

namespace zq {

class ZQAudioPlayManager;

class ZQPlaySoloVM {
 public:
  ZQPlaySoloVM() = default;

  // The current album's name, else "未知内容".
  QString title() const;
  // The current track's title, else empty.
  QString subTitle() const;
  // An entity is held, it is not loading (state 6), and it is the book (type 4) or the
  // programme (type 2) the manager names.
  bool detailDataAvailable() const;
  // A book whose stored record names a related e-book (refId ≥ 1); the id is kept in
  // refId(). Read from the database anew on every call.
  bool isRelatived();
  qint64 refId() const { return m_refId; }

 private:
  ZQAudioPlayManager& manager() const;
  qint64 m_refId = 0;
};

}  // namespace zq
