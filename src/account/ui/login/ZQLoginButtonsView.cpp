#include "account/ui/login/ZQLoginButtonsView.h"

#include "account/ui/login/ZQLoginArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

ZQLoginButtonsView::ZQLoginButtonsView(const QRectF& frame, const QStringList& titles, const QStringList& backImages,
                                       const QStringList& highlightedImages, double topMargin, double leftMargin,
                                       double buttonSpace, QObject* parent)
    : ui::View(frame, parent) {
  registerLoginArt();
  for (int i = 0; i < titles.size(); ++i) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(leftMargin, topMargin + i * (buttonSpace + kButtonHeight), frame.width() - 2 * leftMargin,
                            kButtonHeight));
    button->setTag(kButtonTagBase + i);
    button->setTitle(titles.at(i));
    button->setTitleColor(style::kWhite);
    if (!backImages.value(i).isEmpty()) button->setBackgroundImage(ui::ImageStore::named(backImages.at(i)));
    if (!highlightedImages.value(i).isEmpty())
      button->setBackgroundImage(ui::ImageStore::named(highlightedImages.at(i)), ui::StateHighlighted);
    QPointer<ui::Button> weak(button);
    button->addTarget(this, ui::TouchUpInside, [this, weak](ui::Control*) {
      if (weak) onButtonPressed(weak);
    });
    addSubview(button);
    m_buttons.append(button);
  }
}

void ZQLoginButtonsView::onButtonPressed(ui::Button* button) {
  if (auto* d = delegate()) d->loginViewbuttonDidPressedAtIndex(button->tag() - kButtonTagBase);
}

}  // namespace zq
