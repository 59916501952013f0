#pragma once
// The description row ("内容简介"): the text with tappable links, the last update date at
// the top right, and an arrow that expands the text from 4 lines to its full length and
// back. Pages measure it on a second, never shown instance (cellHeight).
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class Label;
class RichLabel;
}  // namespace zq::ui

namespace zq {

class ZQBaseModel;
class ZQBookDescCell;

class ZQBookDescCellDelegate {
 public:
  virtual ~ZQBookDescCellDelegate() = default;
  virtual void bookDescCellDidClickedSpreadButton(ZQBookDescCell*) {}
};

class ZQBookDescCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  static constexpr int kCollapsedLines = 4;
  static constexpr int kExpandedLines = 1000;

  explicit ZQBookDescCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                          QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQBookDescCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // A ZQBookDetail (links, update date, serial state) or a ZQProgramme (update date in
  // milliseconds); any other record is only kept; none changes nothing.
  void setDataSource(const std::shared_ptr<ZQBaseModel>& record);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  // A plain description text (the reader's book page); not kept as the item view model.
  using ZQRBaseTableViewCell::bindViewModel;
  // The description text.
  void bindViewModel(const QString& text) { bindText(text); }
  void bindText(const QString& text);

  bool isSpreadOut() const { return m_isSpreadOut; }
  void setIsSpreadOut(bool spreadOut);
  double cellHeight();

  void setSpreadOutBlock(std::function<void()> block) { m_spreadOutBlock = std::move(block); }
  void setDelegate(ZQBookDescCellDelegate* delegate) { m_delegate = delegate; }

  // "更新：yyyy.MM.dd" of a time in seconds since 1970.
  static QString updateTimeStringWithUpdateTime(double seconds);

  ui::Label* title() const { return m_title; }
  ui::Label* updateLabel() const { return m_updateLabel; }
  ui::RichLabel* descLabel() const { return m_descLabel; }
  ui::Button* showAllBtn() const { return m_showAllBtn; }

 private:
  void handleDescWithDescString(const QString& text);
  void updateFrame();
  void onLinkTapped(const QString& address);

  bool m_isSpreadOut = false;
  std::shared_ptr<ZQBaseModel> m_dataSource;
  std::function<void()> m_spreadOutBlock;
  ZQBookDescCellDelegate* m_delegate = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_updateLabel = nullptr;
  ui::RichLabel* m_descLabel = nullptr;
  ui::Button* m_showAllBtn = nullptr;
};

}  // namespace zq
