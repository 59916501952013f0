#include "detail/ui/ZQBookInfoAndCommentVC.h"

#include "app/ZQThemeColor.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "models/ZQBookDetail.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QColor kPageGrey(238, 238, 238);
const QColor kDescColor(102, 102, 102);
constexpr double kHeaderHeight = 140;
}  // namespace

ZQBookInfoAndCommentVC::ZQBookInfoAndCommentVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent)
    : ZQBaseVC(parent), m_vm(std::make_unique<ZQBookInfoAndCommentVM>()), m_detail(std::move(detail)) {
  m_vm->bookDetail().setSilently(m_detail);
}

ZQBookInfoAndCommentVC::~ZQBookInfoAndCommentVC() = default;

void ZQBookInfoAndCommentVC::setTrackingParams(const QVariant& params) {
  pageTrackingState(this).trackingParams = params;
}

void ZQBookInfoAndCommentVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(kPageGrey);
  m_content = new ui::View;
  m_content->setBackgroundColor(Qt::white);
  view()->addSubview(m_content);

  m_cover = new ui::View(QRectF(12, 14, 84, 112));
  m_cover->setBackgroundColor(QColor(210, 226, 222));
  m_cover->layer().setCornerRadius(2);
  QPointer<ZQBookInfoAndCommentVC> self(this);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->m_coverTapBlock) self->m_coverTapBlock();
  });
  m_cover->addGestureRecognizer(tap);
  m_content->addSubview(m_cover);

  m_name = new ui::Label;
  m_name->setFont(ui::TextMetrics::shared().font(17, true));
  m_name->setTextColor(blackTextColor());
  m_content->addSubview(m_name);
  m_author = new ui::Label;
  m_author->setFont(ui::TextMetrics::shared().font(13));
  m_author->setTextColor(kDescColor);
  m_author->setNumberOfLines(2);
  m_content->addSubview(m_author);
  m_desc = new ui::Label;
  m_desc->setFont(ui::TextMetrics::shared().font(14));
  m_desc->setTextColor(kDescColor);
  m_desc->setNumberOfLines(0);
  m_content->addSubview(m_desc);
  fill();
}

void ZQBookInfoAndCommentVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QRectF b = view()->bounds();
  m_content->setFrame(QRectF(0, 0, b.width(), b.height()));
  const double textLeft = 108;
  m_name->setFrame(QRectF(textLeft, 18, b.width() - textLeft - 12, 22));
  m_author->setFrame(QRectF(textLeft, 48, b.width() - textLeft - 12, 40));
  m_desc->setFrame(QRectF(12, kHeaderHeight, b.width() - 24, std::max(0.0, b.height() - kHeaderHeight - 12)));
  if (m_loading) m_loading->setFrame(b);
}

void ZQBookInfoAndCommentVC::changeViewWithOption(int option) {
  if (option < 1 || option > 3) return;
  m_option = option;
  view();
  if (option == 2 && !m_loading) {
    m_loading = new ZQLoadingWaitingView(view()->bounds());
    view()->addSubview(m_loading);
  }
  if (option == 3 && !m_error) {
    m_error = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 72, view()->bounds().width(), 170));
    m_error->setErrorMessage(QStringLiteral("获取数据失败"));
    view()->addSubview(m_error);
  }
  m_content->setHidden(option != 1);
  if (m_loading) m_loading->setHidden(option != 2);
  if (m_error) m_error->setHidden(option != 3);
}

void ZQBookInfoAndCommentVC::refreshBookDetailAndOtherInfoData(const std::shared_ptr<ZQBookDetail>& detail) {
  m_detail = detail;
  if (isViewLoaded()) fill();
  m_vm->bookDetail().set(detail);
}

void ZQBookInfoAndCommentVC::fill() {
  if (!m_name) return;
  const ZQBookDetail* d = m_detail.get();
  m_name->setText(d ? d->name : QString());
  QStringList lines;
  if (d && !d->author.isEmpty()) lines << QStringLiteral("作者：%1").arg(d->author);
  if (d && !d->announcer.isEmpty()) lines << QStringLiteral("播音：%1").arg(d->announcer);
  m_author->setText(lines.join(QLatin1Char('\n')));
  m_desc->setText(d ? d->desc() : QString());
}

}  // namespace zq
