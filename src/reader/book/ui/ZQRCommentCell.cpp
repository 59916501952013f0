/*
 * Turns a book comment into a flat map of texts, shows that map in a table row and works out the
 * row's height before a cell exists. The reformer makes the map, the item view model carries it
 * with the comment and the tap commands, and the cell reads it by the shared keys. bindViewModel
 * sets contents; layoutSubviews later places them from what the labels then hold.
 * heightForViewModel measures the same string in the same font and width, so a change to text,
 * font or margins has to be made in all of them.
 */
#include "reader/book/ui/ZQRCommentCell.h"

#include "reader/book/ui/ZQRBookDetailArt.h"

#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRCommentCellFontSize = style::kSubheadFontSize;
constexpr double kZQRCommentCellAvatarSide = 34;
constexpr double kZQRCommentCellLeft = 12;
constexpr double kZQRCommentCellTextLeft = 56;  // the content column: 56 … width − 12
constexpr double kZQRCommentCellTop = 8;
constexpr double kZQRCommentCellNickHeight = 18;
constexpr double kZQRCommentCellMemberSide = 14;
constexpr double kZQRCommentCellDateWidth = 90;

// The width comes from the device because heightForViewModel is static and has no cell to ask.
double zqrCommentCellScreenWidth() { return Device::profile().screenSize().width(); }
}  // namespace

QString ZQRCommentCellReformer::updateText(const QString& lastModify) {
  return autoBeforeTimeStringFormatFromDateString(lastModify.isNull() ? QStringLiteral("") : lastModify);
}

// The cast gives null both for a null model and for another record type, so one test covers both.
// The keys written here are the ones bindViewModel and heightForViewModel read.
std::optional<QVariantMap> ZQRCommentCellReformer::reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const {
  const auto comment = std::dynamic_pointer_cast<const ZQRBookComment>(model);
  if (!comment) return std::nullopt;
  const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
  return QVariantMap{{kZQRCommentCellNick, text(comment->cNickName)},
                     {kZQRCommentCellAvatar, text(comment->cCover)},
                     {kZQRCommentCellContent, text(comment->commentContent)},
                     {kZQRCommentCellReplyNick, text(comment->replyNickname)},
                     {kZQRCommentCellUpdate, updateText(comment->cLastModify)},
                     {kZQRCommentCellMember, comment->isMember}};
}

ui::Image ZQRCommentCellItemVM::placeholderImage() {
  registerBookDetailArt();
  return ui::ImageStore::named(QStringLiteral("avatar-default"));
}

// Builds the views once per cell; what depends on the row is left to bindViewModel, since a reused
// cell keeps these views. Later subviews lie over earlier ones, which puts the reply button above
// the nick.
ZQRCommentCell::ZQRCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerBookDetailArt();
  ui::View* host = contentView();
  host->setBackgroundColor(zqrColorEEEEEE());
  setSelectionStyle(SelectionStyle::None);
  const QFont font = ui::TextMetrics::shared().font(kZQRCommentCellFontSize);
  m_avatar = new ui::Button;
  m_avatar->setImage(ZQRCommentCellItemVM::placeholderImage());
  host->addSubview(m_avatar);
  circleImageViewWithBorderWidth(m_avatar, 0);
  m_nickName = new ui::Label;
  m_nickName->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_nickName->setTextColor(zqrColor878787());
  host->addSubview(m_nickName);
  m_member = new ui::ImageView;
  m_member->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_member->setImage(ui::ImageStore::named(QStringLiteral("vip_special_icon")));
  host->addSubview(m_member);
  m_date = new ui::Label;
  m_date->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_date->setTextColor(zqrColor878787());
  m_date->setTextAlignment(ui::TextAlignment::Right);
  host->addSubview(m_date);
  m_replyName = new ui::Label;
  m_replyName->setFont(font);
  m_replyName->setTextColor(zqrColor1BBC9B());
  host->addSubview(m_replyName);
  m_content = new ui::Label;
  m_content->setFont(font);
  m_content->setTextColor(zqrColor1F1F1F());
  m_content->setNumberOfLines(0);
  host->addSubview(m_content);
  // Gets no title or image: layoutSubviews lays it over the nick as a touch area.
  m_replyButton = new ui::Button;
  host->addSubview(m_replyButton);

  // The taps read the row shown at tap time, so a reused cell acts on its current row.
  m_replyButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // The local pointer keeps the row alive while its command runs, even if the command rebinds
    // the cell. The command gets the whole map, while the avatar's gets the comment object.
    if (const auto r = row(); r && r->didClickCommentNickCommand) r->didClickCommentNickCommand->execute(r->data());
  });
  m_avatar->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (const auto r = row(); r && r->didClickAvatarCommand)
      r->didClickAvatarCommand->execute(QVariant::fromValue(r->bookComment));
  });
}

// Null while the cell has no row or one of another type; the taps then do nothing.
std::shared_ptr<ZQRCommentCellItemVM> ZQRCommentCell::row() const {
  return std::dynamic_pointer_cast<ZQRCommentCellItemVM>(itemViewModel());
}

void ZQRCommentCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  if (!viewModel) return;
  const QVariantMap& d = viewModel->data();
  m_nickName->setText(d.value(kZQRCommentCellNick).toString());
  const QString text = d.value(kZQRCommentCellContent).toString();
  // A time text made from the row's own comment is made again at each minute, also when the
  // minute has turned since the row's texts were made (a row scrolled into view later); a
  // row given some other text shows it as given.
  const QString date = d.value(kZQRCommentCellUpdate).toString();
  const auto vm = std::dynamic_pointer_cast<ZQRCommentCellItemVM>(viewModel);
  // Copied out as a string because the timed text below outlives this call and must not depend on
  // the row.
  const QString modified = vm && vm->bookComment ? vm->bookComment->cLastModify : QString();
  const auto madeFromComment = [&] {
    if (!vm || !vm->bookComment) return false;
    // Equal texts settle the plain case. The tests below serve a row whose text has aged, such as
    // one made as "3分钟前" and bound two minutes later, when updateText gives "5分钟前".
    if (ZQRCommentCellReformer::updateText(modified) == date) return true;
    // Made at an earlier minute: still how long ago the comment's own moment was.
    const bool relative = date == QStringLiteral("刚刚") || date.endsWith(QStringLiteral("秒前")) ||
                          date.endsWith(QStringLiteral("分钟前")) || date.endsWith(QStringLiteral("小时前")) ||
                          date.endsWith(QStringLiteral("天前"));
    // The comment's own time must also give a positive number of seconds; otherwise there is no
    // moment to count from and the given text stays.
    return relative && formatStringToSecondsWithformat(modified, QStringLiteral("yyyy-MM-dd HH:mm:ss")) > 0;
  };
  if (madeFromComment()) {
    m_date->setTimedText([modified]() -> QString { return ZQRCommentCellReformer::updateText(modified); });
  } else {
    m_date->setText(date);
  }
  const QString reply = d.value(kZQRCommentCellReplyNick).toString();
  if (!reply.isEmpty()) {
    m_replyName->setText(QStringLiteral("@%1").arg(reply));
    m_contentLeftPriority = 500;
  } else {
    // Cleared for a reused cell: layoutSubviews takes an empty reply name as the sign that there
    // is no reply.
    m_replyName->setText(QString());
    m_contentLeftPriority = 999;
  }
  // With a reply name the text starts after it: the same string as the height measures,
  // its leading "@nick " kept invisible under the reply name's label.
  ui::TextAttributes body;
  body.font = ui::TextMetrics::shared().font(kZQRCommentCellFontSize);
  body.color = zqrColor1F1F1F();
  // The two-argument arg fills both places in one pass, so a "%1" or "%2" typed in a nick or a
  // comment stays as typed.
  ui::AttributedString shown(reply.isEmpty() ? text : QStringLiteral("@%1 %2").arg(reply, text), body);
  if (!reply.isEmpty()) {
    ui::TextAttributes hidden = body;
    hidden.color = style::kClear;
    // The 2 stands for the "@" and the space: for the nick "Tom" the first 5 characters are made
    // clear and the comment begins at index 5.
    shown.setAttributes(0, int(reply.size()) + 2, hidden);
  }
  m_content->setAttributedText(shown);
  m_member->setHidden(d.value(kZQRCommentCellMember).toLongLong() == 0);
  zq_setImageWithURLStr(m_avatar, d.value(kZQRCommentCellAvatar).toString(), ui::StateNormal,
                        ZQRCommentCellItemVM::placeholderImage());
  setNeedsLayout();
}

void ZQRCommentCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  const double w = bounds().width();
  // 68 is the 56 left of the column plus the 12 right of it. The screen's width is used, not the
  // cell's, so that the text wraps as heightForViewModel measured it.
  const double textWidth = zqrCommentCellScreenWidth() - 68;
  m_avatar->setFrame(QRectF(kZQRCommentCellLeft, kZQRCommentCellTop, kZQRCommentCellAvatarSide, kZQRCommentCellAvatarSide));
  // The nick takes its own width up to what the badge and the date leave. In a cell 375 wide the
  // cap is 375 − 56 − 90 − 14 − 16 = 199; the badge then ends at 56 + 199 + 4 + 14 = 273, just
  // where the date begins.
  const double nickWidth = std::min(m_nickName->sizeThatFits(QSizeF(1e6, kZQRCommentCellNickHeight)).width(),
                                    w - kZQRCommentCellTextLeft - kZQRCommentCellDateWidth - kZQRCommentCellMemberSide - 16);
  m_nickName->setFrame(QRectF(kZQRCommentCellTextLeft, kZQRCommentCellTop - 2, nickWidth, kZQRCommentCellNickHeight));
  m_member->setFrame(QRectF(kZQRCommentCellTextLeft + nickWidth + 4, kZQRCommentCellTop, kZQRCommentCellMemberSide,
                            kZQRCommentCellMemberSide));
  m_date->setFrame(QRectF(w - 12 - kZQRCommentCellDateWidth, kZQRCommentCellTop - 2, kZQRCommentCellDateWidth,
                          kZQRCommentCellNickHeight));
  m_replyButton->setFrame(QRectF(kZQRCommentCellTextLeft, 0, nickWidth, kZQRCommentCellTop + kZQRCommentCellNickHeight));
  // The reply name leads the first line of the text; the text wraps in the full column.
  const double top = kZQRCommentCellTop + kZQRCommentCellNickHeight + 4;
  const bool replying = !m_replyName->text().isEmpty();
  m_replyName->setHidden(!replying);
  if (replying)
    m_replyName->setFrame(QRectF(kZQRCommentCellTextLeft, top, std::min(m_replyName->sizeThatFits(QSizeF(1e6, 20)).width(), textWidth), 20));
  const double height = ui::TextMetrics::shared().boundingRect(m_content->attributedText(), QSizeF(textWidth, 1000)).height();
  m_content->setFrame(QRectF(kZQRCommentCellTextLeft, top, textWidth, std::max(20.0, height)));
}

double ZQRCommentCell::heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  const auto r = std::dynamic_pointer_cast<ZQRCommentCellItemVM>(viewModel);
  if (!r) return 60;
  const QVariant contentValue = r->data().value(kZQRCommentCellContent);
  const QString content = contentValue.isValid() && !contentValue.isNull() ? contentValue.toString() : QString();
  const QVariant replyValue = r->data().value(kZQRCommentCellReplyNick);
  const QString reply = replyValue.typeId() == QMetaType::QString ? replyValue.toString() : QString();
  // Must stay the string bindViewModel shows: the invisible lead takes up room and can push the
  // text onto another line.
  const QString text = reply.isEmpty() ? content : QStringLiteral("@%1 %2").arg(reply, content);
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(kZQRCommentCellFontSize);
  // − 320 + 252 comes to − 68, the layout's text width: 307 on a screen 375 wide.
  const double measured = ui::TextMetrics::shared()
                              .boundingRect(ui::AttributedString(text, attributes),
                                            QSizeF(zqrCommentCellScreenWidth() - 320 + 252, 1000), ui::LineBreakMode::WordWrap)
                              .height();
  // The text starts at 8 + 18 + 4 = 30, so one that is 50 high ends at 80 in a row of 82. A single
  // line ends at 50 in the row of 60.
  return measured > 20 ? 32 + std::min(measured, 1000.0) : 60;
}

}  // namespace zq
