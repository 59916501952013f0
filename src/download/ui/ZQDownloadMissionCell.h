#pragma once
// A row of the downloading list: the download's name, size, progress bar, percentage and
// a pause/continue button, with a bottom hair line. The button reports to the row's
// delegate by the row's status; the row changes no download itself.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQCellDownloadDelegate;
class ZQDownloadItem;
class ZQProgressView;

class ZQDownloadMissionCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQDownloadMissionCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                 QObject* parent = nullptr);

  // Keeps the record and shows its name, size, progress and whole percentage.
  void configure(const std::shared_ptr<ZQDownloadItem>& item);
  // Sets the bar, stores the progress in the record and shows the percentage (at most 100).
  void updateDownloadProgress(double progress);
  // 1 and 2 show the pause look, 3 the continue look; other statuses keep the look.
  void setDownloadStatus(qint64 status);
  // The bottom line from x = margin to the screen's right edge.
  void resetBottomLineLeftMargin(double margin);
  // Why the download stopped, shown in place of the percentage ("" shows the percentage).
  void setFailureText(const QString& text);

  qint64 downloadStatus() const { return m_downloadStatus; }
  std::shared_ptr<ZQDownloadItem> downloadItem() const { return m_downloadItem; }
  ZQCellDownloadDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQCellDownloadDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Button* controlBtn() const { return m_controlBtn; }
  ui::Label* sizeLabel() const { return m_sizeLabel; }
  ui::Label* progressLabel() const { return m_progressLabel; }
  ZQProgressView* progress() const { return m_progress; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  void controlTapped();
  void showPercentage(double progress);

  ui::Label* m_nameLabel = nullptr;
  ui::Button* m_controlBtn = nullptr;
  ui::Label* m_sizeLabel = nullptr;
  ui::Label* m_progressLabel = nullptr;
  ZQProgressView* m_progress = nullptr;
  ui::View* m_bottomLine = nullptr;
  qint64 m_downloadStatus = 0;
  double m_lineLeft = 15;
  QString m_failureText;
  std::shared_ptr<ZQDownloadItem> m_downloadItem;
  ui::WeakDelegate<ZQCellDownloadDelegate> m_delegate;
};

}  // namespace zq
