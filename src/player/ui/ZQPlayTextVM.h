#pragma once
// The text behind the player's text page: the playing chapter's own text (type 1) or a
// chapter of the related e-book (type 2), served from the JSON cache while it is fresh and
// from the service otherwise. A request that fails falls back to a cached text of any age.
//
// Every load gets a generation and its cache key when it starts. A reply that arrives
// after a newer load has started is still cached under its own key, but it neither
// changes `text` nor ends the newer load: its callbacks are dropped.
#include <QJsonValue>
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "data/Cache.h"
#include "screen/ui/ZQBaseVCModel.h"

namespace zq {

class ZQPlayTextVM : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  using TextSuccess = std::function<void(ZQPlayTextVM* model)>;
  using TextFailure = std::function<void(const ZQErrorPtr& error, ZQPlayTextVM* model)>;

  // The e-book chapter request's section type and operation type (its entity type is
  // EntityTypeReaderBook).
  static constexpr qint64 kReaderSectionType = 1;
  static constexpr qint64 kReaderOperationType = 2;

  explicit ZQPlayTextVM(QObject* parent = nullptr);

  const QString& text() const { return m_text; }
  void setText(const QString& text) { m_text = text; }
  quint64 textType() const { return m_textType; }
  void setTextType(quint64 type) { m_textType = type; }
  qint64 relativeId() const { return m_relativeId; }
  void setRelativeId(qint64 id) { m_relativeId = id; }
  qint64 sectionId() const { return m_sectionId; }
  void setSectionId(qint64 id) { m_sectionId = id; }
  qint64 section() const { return m_section; }
  void setSection(qint64 section) { m_section = section; }

  using ZQBaseVCModel::loadDataWithSuccessBlock;
  // Serves the text of the current type from the cache or the service; exactly one of
  // the callbacks runs, unless a newer load starts first.
  void loadDataWithSuccessBlock(TextSuccess success, TextFailure failure);
  void requestDataWithSuccessBlock(TextSuccess success, TextFailure failure);
  void requestAudioTextDataWithSuccessBlock(TextSuccess success, TextFailure failure);
  void requestReadAttachDataWithSuccessBlock(TextSuccess success, TextFailure failure);

  // "ZQPlayTextVM_sectionID<id>" for chapter text, "ZQPlayTextVM_relativeID<id>_<n>" for
  // e-book text; stored as is, not hashed.
  QString cacheKey() const override;

  // The generation of the newest load.
  quint64 generation() const { return m_generation; }

 private:
  // The "text" of a cached object under `key`; none when no entry or not an object.
  std::optional<QString> cachedText(const QString& key) const;
  bool isCurrent(quint64 generation) const { return generation == m_generation; }

  QString m_text;
  quint64 m_textType = 0;
  qint64 m_relativeId = 0;
  qint64 m_sectionId = -1;
  qint64 m_section = 1;
  quint64 m_generation = 0;
};

}  // namespace zq
