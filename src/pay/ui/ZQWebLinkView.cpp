#include "pay/ui/ZQWebLinkView.h"

#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kTitleFontSize = style::kCaptionFontSize;
}  // namespace

ZQWebLinkView::ZQWebLinkView(std::shared_ptr<ZQWebLinkViewModel> model, QObject* parent)
    : ui::View(parent), m_viewModel(model ? std::move(model) : std::make_shared<ZQWebLinkViewModel>()) {
  const ui::Image image =
      m_viewModel->imageName.isEmpty() ? ui::Image() : ui::ImageStore::named(m_viewModel->imageName);
  m_backImageView = new ui::ImageView(image);
  m_backImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The icon's area keeps the height of the image's own width: a square icon, a square area.
  m_imageHeight = m_backImageView->frame().width();
  addSubview(m_backImageView);

  auto* tap = new ui::TapGestureRecognizer(this);
  tap->addTarget([this](ui::GestureRecognizer*) {
    if (ZQWebLinkViewDelegate* d = delegate()) d->didTouchWebLinkView(this, m_viewModel);
  });
  addGestureRecognizer(tap);
  setUserInteractionEnabled(m_viewModel->userInteractionEnabled);

  m_titleLab = new ui::Label();
  m_titleLab->setFont(ui::TextMetrics::shared().font(kTitleFontSize));
  m_titleLab->setTextColor(m_viewModel->titleColor.value_or(style::kTextGrey102));
  m_titleLab->setText(m_viewModel->title);
  addSubview(m_titleLab);
}

void ZQWebLinkView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  m_backImageView->setFrame(QRectF(0, 0, width, m_imageHeight));
  m_titleLab->sizeToFit();
  const QSizeF title = m_titleLab->frame().size();
  m_titleLab->setFrame(QRectF((width - title.width()) / 2, m_imageHeight + m_viewModel->contentSpace, title.width(),
                              title.height()));
}

}  // namespace zq
