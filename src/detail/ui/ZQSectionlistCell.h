#pragma once
// The row of one chapter of a book (ZQSection) or one audio of a programme
// (ZQProgrammeAudio): the name, highlighted for the playing item, and on the right the
// download state as an icon, a progress ring and a short text. The icon's button asks the
// row's delegate to download, pause, continue or delete, or in edit mode toggles the
// row's check mark. The row remembers where it was last touched: the fly-to-player
// animation starts there.
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QPointF>
#include <memory>
#include <mutex>

namespace zq::ui {
class Button;
class ImageView;
class Label;
class ShapeLayer;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQSectionlistCell;

// The owner of a download row (a chapter list, a programme's audio list or the
// downloading list), told with the row and its index path; every operation is
// optional. The row never sends cancelDownloadTask.
class ZQCellDownloadDelegate {
 public:
  virtual ~ZQCellDownloadDelegate() = default;
  virtual void addDownloadTaskToDownloadManager(ui::TableViewCell*, const ui::IndexPath&) {}
  virtual void pauseDownloadTask(ui::TableViewCell*, const ui::IndexPath&) {}
  virtual void continueDownloadTask(ui::TableViewCell*, const ui::IndexPath&) {}
  virtual void cancelDownloadTask(ui::TableViewCell*, const ui::IndexPath&) {}
  virtual void deleteDownloadFromFileSystem(ui::TableViewCell*, const ui::IndexPath&) {}
  virtual void sectionCellCheckStateDidChanged(ui::TableViewCell*, const ui::IndexPath&, bool checked) {
    Q_UNUSED(checked);
  }

  // A row's download button tapped in a state past "none": pauses a waiting or running
  // download, continues a paused one and deletes a finished one. Any other state (a new
  // address on its way) asks nothing.
  void forwardDownloadButton(ui::TableViewCell* cell, const ui::IndexPath& path, qint64 state);
};

// A download row's index path in the table holding it (its superview, or that view's
// superview); invalid when it is in none.
ui::IndexPath downloadRowIndexPath(ui::TableViewCell* cell);

// What the right side of a row shows for a download state. `icon` and `text` are empty
// and `ringChanges` false for a state that leaves the display as it was.
struct ZQSectionDownloadDisplay {
  bool known = false;  // false: an unknown state, nothing changes
  QString icon;
  bool ringVisible = false;
  QString text;
};

// The right side for `state` of a record whose size and progress are given. `stateZeroIcon`
// is the icon of state 0 (see sectionDownloadIconName).
ZQSectionDownloadDisplay sectionDownloadDisplay(qint64 state, qint64 sizeBytes, double progress,
                                                const QString& stateZeroIcon);
// The icon of a chapter that is not downloaded, from its purchase fields and whether the
// book's downloads are barred.
QString sectionDownloadIconName(qint64 hasBuy, qint64 payType, qint64 strategy, bool downloadsBarred);

class ZQSectionlistCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kReuseIdentifier = "oneScetionCell";
  static QColor highlightColor() { return style::kThemeGreen; }

  ZQSectionlistCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  // A ZQSection or a ZQProgrammeAudio; anything else is kept but ignored. Shows the name
  // and the record's download state without changing the row's own state.
  void bindSectionData(std::shared_ptr<ZQBaseModel> data);
  std::shared_ptr<ZQBaseModel> data() const { return m_data; }

  // The lock that guards the bound record's download fields (the list's, shared by every
  // row); none means the record is not shared with other threads.
  void setRecordLock(std::shared_ptr<std::recursive_mutex> lock) { m_recordLock = std::move(lock); }

  bool isHightLighted() const { return m_isHightLighted; }
  void setIsHightLighted(bool on);
  int playStatusType() const { return m_playStatusType; }
  void setPlayStatusType(int type);
  void changePlayStatusTo(int type);

  qint64 downloadStatus() const { return m_downloadStatus; }
  // Stores the state in the row and the record, then redraws.
  void setDownloadStatus(qint64 state);
  // Redraws the right side for `state` without storing it.
  void changeDownloadStatusTo(qint64 state);
  // 0 < x < 1: ring and record show x, state 2; x ≥ 1: state 4; x ≤ 0: the ring shows 0.
  void updateDownloadDisplayProgressValue(double value);
  // A byte count as "5.1M" (the count × 1.024 × 10⁻⁶, one decimal).
  static QString transformedValue(qint64 sizeBytes);

  bool checkState() const { return m_checkState; }
  void setCheckState(bool checked);
  bool disableDownloadBtn() const { return m_disableDownloadBtn; }
  void setDisableDownloadBtn(bool barred) { m_disableDownloadBtn = barred; }

  ZQCellDownloadDelegate* downloadDelegate() const { return m_delegate.get(); }
  void setDownloadDelegate(ZQCellDownloadDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  QPointF clickPoint() const { return m_clickPoint; }

  void onDownloadControlButtonClicked();

  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Label* downloadStatusLabel() const { return m_downloadStatusLabel; }
  ui::ImageView* downloadControlBGImageView() const { return m_iconView; }
  ui::View* downloadProgressView() const { return m_progressView; }
  double ringProgress() const;
  ui::Button* downloadControlButton() const { return m_button; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void setFrame(const QRectF& frame) override;
  void layoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void setRingProgress(double value);
  void storeRecordState(qint64 state);
  void storeRecordProgress(double value);
  double recordProgress() const;
  qint64 recordState() const;
  qint64 recordSize() const;

  std::shared_ptr<ZQBaseModel> m_data;
  std::shared_ptr<std::recursive_mutex> m_recordLock;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_downloadStatusLabel = nullptr;
  ui::ImageView* m_iconView = nullptr;
  ui::View* m_progressView = nullptr;
  std::shared_ptr<ui::ShapeLayer> m_ring;
  ui::Button* m_button = nullptr;
  ui::View* m_bottomLine = nullptr;
  qint64 m_downloadStatus = 0;
  int m_playStatusType = 0;
  bool m_isHightLighted = false;
  bool m_checkState = false;
  bool m_disableDownloadBtn = false;
  ui::WeakDelegate<ZQCellDownloadDelegate> m_delegate;
  QPointF m_clickPoint;
};

}  // namespace zq
