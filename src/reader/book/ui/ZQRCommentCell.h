#pragma once
// A reader book comment row: the reformer that flattens a comment into the row's texts, the
// row's item view model with its three commands, and the cell that shows it and measures
// its own height from the texts alone.
#include <QVariantMap>
#include <memory>
#include <optional>

#include "platform/ui/Image.h"
#include "reader/book/ZQRBookComment.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"
#include "reader/framework/ui/base/ZQRReformer.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

// The row's keys ("upadte" is spelt so everywhere it is read).
inline const QString kZQRCommentCellNick = QStringLiteral("nick");
inline const QString kZQRCommentCellAvatar = QStringLiteral("avatar");
inline const QString kZQRCommentCellContent = QStringLiteral("content");
inline const QString kZQRCommentCellReplyNick = QStringLiteral("replyNick");
inline const QString kZQRCommentCellUpdate = QStringLiteral("upadte");
inline const QString kZQRCommentCellMember = QStringLiteral("member");

class ZQRCommentCellReformer : public ZQRReformer {
 public:
  // The row's time text of a comment's last change ("3分钟前", a day).
  static QString updateText(const QString& lastModify);
  // None for no record or a record that is not a book comment; absent texts become "".
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const override;
};

class ZQRCommentCellItemVM : public ZQRItemViewModel {
 public:
  using ZQRItemViewModel::ZQRItemViewModel;
  static std::shared_ptr<ZQRCommentCellItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRCommentCellItemVM>(data);
  }
  // "avatar-default".
  static ui::Image placeholderImage();

  ui::Image defaultAvatar;
  ZQRBookCommentPtr bookComment;
  std::shared_ptr<ZQRCommand> didClickCommentNickCommand;
  std::shared_ptr<ZQRCommand> didClickReplyUserNickCommand;
  std::shared_ptr<ZQRCommand> didClickAvatarCommand;
};

class ZQRCommentCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRCommentCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                          QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRCommentCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  // 60 for anything but a comment row or a text of one line; else 32 plus the text's height
  // (14 pt, screen width − 68 wide, at most 1000 high), the reply nick leading it as "@nick ".
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel);

  ui::Label* nickName() const { return m_nickName; }
  ui::Label* content() const { return m_content; }
  ui::Label* date() const { return m_date; }
  ui::Button* avatar() const { return m_avatar; }
  ui::Button* replyButton() const { return m_replyButton; }
  ui::ImageView* member() const { return m_member; }
  ui::Label* replyName() const { return m_replyName; }
  // The priority of the content's leading edge at its own column: 999 alone, 500 after a reply name.
  int contentLeftPriority() const { return m_contentLeftPriority; }

 protected:
  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQRCommentCellItemVM> row() const;

  ui::Label* m_nickName = nullptr;
  ui::Label* m_content = nullptr;
  ui::Label* m_date = nullptr;
  ui::Button* m_avatar = nullptr;
  ui::Button* m_replyButton = nullptr;
  ui::ImageView* m_member = nullptr;
  ui::Label* m_replyName = nullptr;
  int m_contentLeftPriority = 999;
};

}  // namespace zq
