/*
 * Builds the form for naming a new collection and sends the name to the server. The button's
 * handler passes the field's text to createWithName, which checks it, asks
 * ZQListenCollectionManager to create the collection and, on success, reports the result and
 * leaves the screen. Rejected names and failed requests only show a tip, so the user stays on the
 * form and can try again.
 */
#include "social/ui/ZQCreateListenCollectionVC.h"

#include "models/ZQListenCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQListenCollectionManager.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QColor kGreen(37, 191, 160);
constexpr int kNameLimit = 20;
}  // namespace

ZQCreateListenCollectionVC::ZQCreateListenCollectionVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("新建听单"));
}

void ZQCreateListenCollectionVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const double w = view()->bounds().width();
  m_nameField = new ui::TextField;
  m_nameField->setFrame(QRectF(15, 84, w - 30, 40));
  m_nameField->setPlaceholder(QStringLiteral("听单名称（最多20字）"));
  m_nameField->setFont(ui::TextMetrics::shared().font(15));
  m_nameField->setBackgroundColor(Qt::white);
  view()->addSubview(m_nameField);

  m_doneButton = new ui::Button;
  m_doneButton->setFrame(QRectF(15, 144, w - 30, 44));
  m_doneButton->setTitle(QStringLiteral("完成"));
  m_doneButton->setTitleColor(Qt::white);
  m_doneButton->setBackgroundColor(kGreen);
  m_doneButton->layer().setCornerRadius(4);
  QPointer<ZQCreateListenCollectionVC> self(this);
  // The field is read when the button is touched, so the name is the text as it stands then. The
  // QPointer makes a call after the screen's destruction do nothing.
  m_doneButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->createWithName(self->m_nameField->text());
  });
  view()->addSubview(m_doneButton);
}

void ZQCreateListenCollectionVC::createWithName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("请输入听单名称"));
    return;
  }
  // The limit applies after trimming and counts UTF-16 units: 20 common Chinese characters with
  // spaces around them pass, 21 do not.
  if (trimmed.size() > kNameLimit) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("听单名称不能超过20字"));
    return;
  }
  QPointer<ZQCreateListenCollectionVC> self(this);
  ZQListenCollectionManager::createListenCollectionWithName(
      trimmed, 0,
      [self](const ZQList<ZQListenCollection>& list) {
        if (!self) return;
        // The callback runs before the pop. An empty list or a null first entry reports nothing,
        // yet the screen still closes.
        if (!list.isEmpty() && list.first() && self->m_createResult) self->m_createResult(list.first());
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      [](const ZQErrorPtr& error) {
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QStringLiteral("创建失败"));
      });
}

}  // namespace zq
