/*
 * Lets the user type a name for a listen collection and sends it as a create or a rename request.
 * Whether m_editFolder is set decides the mode throughout: title, initial text, limit check,
 * folder id and success message. The "done" button, the return key and createWithName lead to
 * doneClick, which runs checkName against the local store before the request. m_isLoading blocks a
 * second request until one of the two replies arrives.
 */
#include "social/ui/collections/ZQCreateListenCollectionVC.h"

#include "API/ZQNetManager.h"
#include "models/ZQListenCollection.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kPanelHeight = 50;

// ASCII is narrowed to letters and digits, so a space, "_" or "-" fails. Above it, only the one
// range passes: "é" (U+00E9) and the full-width "Ａ" (U+FF21) are refused.
bool isAllowedUnit(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  return u >= 0x4E00 && u <= 0x9FA5;
}
}  // namespace

ZQCreateListenCollectionVC::ZQCreateListenCollectionVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("创建听单"));
}

ZQCreateListenCollectionVC::ZQCreateListenCollectionVC(std::shared_ptr<ZQListenCollection> folder, QObject* parent)
    : ZQBaseVC(parent), m_editFolder(std::move(folder)) {
  // The member is tested because `folder` has been moved from by now. A null folder gives create
  // mode.
  setTitle(m_editFolder ? QStringLiteral("编辑听单") : QStringLiteral("创建听单"));
}

bool ZQCreateListenCollectionVC::checkSpecialCharacterInString(const QString& text) {
  for (QChar c : text) {
    if (!isAllowedUnit(c)) return true;
  }
  return false;
}

std::optional<ZQCreateListenCollectionVC::Refusal> ZQCreateListenCollectionVC::checkName(
    const QString& text, const ZQList<ZQListenCollection>& own, bool createMode, bool networkAvailable) {
  if (!networkAvailable) return Refusal{QStringLiteral("无可用网络，请检查您的网络！"), QStringLiteral("wifi_home")};
  // This tests the raw text, so a field holding only spaces gets past it; trimming then leaves
  // size 0 and the length check refuses it with the "at least 2" message.
  if (text.isEmpty()) return Refusal{QStringLiteral("听单名不能为空"), QString()};
  const QString name = text.trimmed();
  if (name.size() < kNameMinLength) return Refusal{QStringLiteral("听单名称不能少于2个字"), QString()};
  if (name.size() > kNameMaxLength) return Refusal{QStringLiteral("听单名称不能超出20个字"), QString()};
  for (const auto& c : own) {
    // The comparison is exact and case-sensitive: "Abc" and "abc" count as different names.
    if (c && c->collectionName == name) return Refusal{QStringLiteral("听单名称已存在，请修改后重试"), QString()};
  }
  // With 19 own collections the 20th can still be created; with 20 the request is refused.
  // Renaming adds none, so edit mode skips this.
  if (createMode && own.size() >= kOwnCollectionsLimit) {
    return Refusal{QStringLiteral("创建失败，每个听友暂时只支持创建20个听单"), QString()};
  }
  // Runs on the trimmed name, so outer spaces are harmless while an inner one, as in "a b", is
  // refused here. An emoji made of a surrogate pair has size 2, passes the length check and is
  // stopped at this point.
  if (checkSpecialCharacterInString(name)) return Refusal{QStringLiteral("听单名称仅支持汉字、字母或数字"), QString()};
  return std::nullopt;
}

void ZQCreateListenCollectionVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerListenCollectionArt();
  view()->setBackgroundColor(style::kPageBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  // The bar items' callbacks can outlive the screen, so they hold a QPointer and check it before
  // calling back.
  QPointer<ZQCreateListenCollectionVC> self(this);
  setLeftBarItemWithTitle(this, QStringLiteral("取消"), this, [self] {
    if (self) self->canlcelClick();
  });
  setRightBarButtonItemWithTitle(this, QStringLiteral("完成"), this, [self] {
    if (self) self->doneClick();
  });

  const double width = view()->bounds().width();
  auto* panel = new ui::View(QRectF(0, customBarHeight(), width, kPanelHeight));
  panel->setBackgroundColor(style::kWhite);
  auto* line = new ui::View(QRectF(0, kPanelHeight - 1, width, 1));
  line->setBackgroundColor(style::kSeparator);
  panel->addSubview(line);

  m_textField = new ui::TextField;
  m_textField->setFrame(QRectF(10, 0, width - 20, kPanelHeight));
  m_textField->setBorderStyle(ui::TextField::BorderStyle::None);
  m_textField->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  m_textField->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_textField->setReturnKeyType(ui::TextField::ReturnKey::Done);
  m_textField->setDelegate(this, this);
  if (m_editFolder) {
    m_textField->setText(m_editFolder->collectionName);
  } else {
    m_textField->setPlaceholder(QStringLiteral("听单名称"));
  }
  panel->addSubview(m_textField);
  view()->addSubview(panel);

  m_ruleLabel = new ui::Label(QStringLiteral("注：听单名称不能包含特殊字符"));
  m_ruleLabel->setFrame(QRectF(10, panel->frame().bottom() + 8, 200, 13));
  m_ruleLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_ruleLabel->setTextColor(style::kTextGrey168);
  m_ruleLabel->setBackgroundColor(style::kClear);
  view()->addSubview(m_ruleLabel);
  // Must come after the panel and the rule label have been added, so that the bar ends up above
  // them.
  bringNavigationBarToFront(this);
}

void ZQCreateListenCollectionVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQCreateListenCollectionVC::touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) {
  if (m_textField) m_textField->resignFirstResponder();
  ZQBaseVC::touchesEnded(touches, event);
}

bool ZQCreateListenCollectionVC::textFieldShouldReturn(ui::TextField* field) {
  doneClick();
  // doneClick closes the keyboard itself, except when it returns at once because a request is
  // running; this call covers that case.
  field->resignFirstResponder();
  return true;
}

void ZQCreateListenCollectionVC::canlcelClick() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQCreateListenCollectionVC::createWithName(const QString& name) {
  // The text field is created in viewDidLoad, so the view has to be loaded before the field is
  // touched; doneClick does the same for callers that reach it directly.
  if (!isViewLoaded()) view();
  m_textField->setText(name);
  doneClick();
}

void ZQCreateListenCollectionVC::doneClick() {
  if (m_isLoading) return;
  if (!isViewLoaded()) view();
  m_textField->resignFirstResponder();
  const bool createMode = !m_editFolder;
  const auto own = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  if (const auto refusal = checkName(m_textField->text(), own, createMode, ZQNetManager::networkIsAvailable())) {
    ZQTranslucenceView::showTipsWithTitle(refusal->message, refusal->icon);
    return;
  }
  // Set only after the checks have passed, so a refused name can be corrected and sent again.
  m_isLoading = true;
  const QString name = m_textField->text().trimmed();
  // Id 0 stands for "no folder yet" in the create request; a rename passes the id of the edited
  // folder.
  const qint64 folderId = createMode ? 0 : m_editFolder->folderId;
  // The result and the HUD come even when the screen has been closed meanwhile.
  QPointer<ZQCreateListenCollectionVC> self(this);
  // Copied out of the member so that the reply can still deliver the collection after the screen
  // is gone.
  const CreateResult result = m_createResult;
  ZQListenCollectionManager::createListenCollectionWithName(
      name, folderId,
      [self, result, createMode](const ZQList<ZQListenCollection>& list) {
        if (self) self->m_isLoading = false;
        // The stored collection is taken from the end of the returned list. If the list is empty,
        // createResult is not called; the screen still closes, and create mode then shows no
        // message.
        const auto record = list.isEmpty() ? nullptr : list.last();
        if (result && record) result(record);
        // Checked again because the callback just run may have destroyed the screen.
        if (self) {
          if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
        }
        if (!createMode) {
          ui::ProgressHud::showSuccess(QStringLiteral("提交成功"));
        } else if (record) {
          ui::ProgressHud::showImage(ui::ImageStore::named(QStringLiteral("add_like")),
                                     QStringLiteral("已成功添加到%1").arg(record->collectionName));
        }
      },
      [self](const ZQErrorPtr& error) {
        // On failure the screen stays open with its text, and clearing the flag allows another
        // try.
        if (self) self->m_isLoading = false;
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

}  // namespace zq
