/*
 * Builds a row of buttons from one constant table and spreads them evenly across the width. The
 * table's tags tie the steps together: the constructor assigns them, the image and layout passes
 * find the buttons by them, and a tap sends the tag to the command.
 */
#include "reader/store/ui/ZQRBookStoreNavCell.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/views/ZQRAlignVerticalButton.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "reader/ui/ZQReaderStyle.h"

namespace zq {

namespace {
struct StoreNavEntry {
  int tag;
  const char* image;
  const char* title;
};
// The order here is the order from left to right, and each tag must be unique because viewWithTag
// looks the buttons up by it.
constexpr StoreNavEntry kStoreNavEntries[] = {
    {101, "classification", "分类"}, {102, "ranking", "排行"}, {103, "boy", "男生"},
    {104, "girl", "女生"},           {105, "free", "限免"},
};
constexpr double kStoreNavButtonWidth = 56, kStoreNavButtonHeight = 70;
}  // namespace

ZQRBookStoreNavCell::ZQRBookStoreNavCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerReaderStoreArt();
  contentView()->setBackgroundColor(style::kWhite);
  // The row's fixed design: five buttons with their tags and titles, each tap to clickButton.
  for (const StoreNavEntry& entry : kStoreNavEntries) {
    auto* button = new ZQRAlignVerticalButton;
    button->setTag(entry.tag);
    button->setTitle(QString::fromUtf8(entry.title));
    button->setTitleColor(style::reader::kDarkTitle);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      clickButton(static_cast<ui::Button*>(sender));
    });
    contentView()->addSubview(button);
  }
  // This has to follow the loop, since it finds the buttons by tag to give them their images.
  awakeFromNib();
}

void ZQRBookStoreNavCell::awakeFromNib() {
  setSelectionStyle(SelectionStyle::None);
  for (const StoreNavEntry& entry : kStoreNavEntries) {
    if (auto* button = qobject_cast<ui::Button*>(contentView()->viewWithTag(entry.tag)))
      button->setImage(ui::ImageStore::named(QString::fromLatin1(entry.image)));
  }
}

void ZQRBookStoreNavCell::clickButton(ui::Button* button) {
  if (!m_clickButtonCommand || !button) return;
  // The tag travels as a qint64, which is the type a command's handler should expect in the
  // variant.
  m_clickButtonCommand->execute(QVariant::fromValue<qint64>(button->tag()));
}

void ZQRBookStoreNavCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const int count = int(std::size(kStoreNavEntries));
  // The gaps include both outer edges, so five buttons have six. A width of 370 leaves 370 - 280 =
  // 90, or 15 each, and the second button starts at 15 + 71 = 86.
  const double gap = (b.width() - count * kStoreNavButtonWidth) / (count + 1);
  for (int i = 0; i < count; ++i) {
    if (ui::View* button = contentView()->viewWithTag(kStoreNavEntries[i].tag))
      button->setFrame(QRectF(gap + i * (kStoreNavButtonWidth + gap), (b.height() - kStoreNavButtonHeight) / 2,
                              kStoreNavButtonWidth, kStoreNavButtonHeight));
  }
}

}  // namespace zq
