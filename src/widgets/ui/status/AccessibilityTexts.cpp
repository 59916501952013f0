#include "widgets/ui/status/AccessibilityTexts.h"

#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "widgets/ui/ZQEntityTypeName.h"


namespace zq::accessibility {

namespace {
QString joined(std::initializer_list<QString> parts) {
  QStringList list;
  for (const QString& p : parts) list << p;
  return list.join(QLatin1Char(','));
}
}  // namespace

QString tabItemLabel(const QString& title, bool badgeShown) {
  return badgeShown ? QStringLiteral("%1,标签,内容有更新").arg(title) : QStringLiteral("%1,标签").arg(title);
}

ui::AccessibilityTraits tabItemTraits(bool selected) {
  return ui::TraitStaticText | (selected ? ui::TraitSelected : ui::TraitNone);
}

int tabItemPosition(int tag) { return tag < 2 ? tag + 1 : tag + 2; }

QString tabItemValue(int tag) { return QStringLiteral("第%1个按钮,共5个").arg(tabItemPosition(tag)); }

QString tabPlayItemLabel() { return QStringLiteral("播放按钮,标签"); }
QString tabPlayItemValue() { return QStringLiteral("第三个按钮，共五个"); }
QString tabPlayItemHint() { return QStringLiteral("轻点两下播放收听记录"); }

void setupSegmentButton(ui::View* button, const QString& title, int index, int count) {
  if (!button) return;
  button->setIsAccessibilityElement(true);
  button->setAccessibilityTraits(ui::TraitStaticText);
  button->setAccessibilityLabel(segmentButtonLabel(title));
  button->setAccessibilityValue(segmentButtonValue(index, count));
  button->setAccessibilityHint(segmentButtonHint(title));
}

QString segmentButtonLabel(const QString& title) { return QStringLiteral("%1,标签").arg(title); }
QString segmentButtonValue(int index, int count) { return QStringLiteral("第%1个按钮,共%2个").arg(index).arg(count); }
QString segmentButtonHint(const QString& title) { return QStringLiteral("轻点两下查看%1").arg(title); }

QString segmentBarMoreButtonLabel(bool selected) {
  return selected ? QStringLiteral("收起更多分类") : QStringLiteral("更多分类");
}

QString navigationBarButtonLabel(int buttonType, int useType) {
  switch (buttonType) {
    case 0: return QStringLiteral("正在收听");
    case 1: return QStringLiteral("搜索");
    case 2: return QStringLiteral("定时播放");
    case 4:
      if (useType == 1) return QStringLiteral("正在收听");
      if (useType == 2) return QStringLiteral("编辑");
      return QString();
    case 5: return QStringLiteral("下载");
    default: return QString();
  }
}

QString entityLabel(const QString& typeWord, const QString& name, const QString& desc) {
  // Records keep a missing name as empty text.
  const QString what = name.isEmpty() ? desc : name;
  return typeWord.isEmpty() ? what : joined({typeWord, what});
}

QString entityLabel(const ZQEntity& entity) {
  return entityLabel(typeNameWithType(entity.et_type).value_or(QString()), entity.et_name,
                     entity.et_desc);
}

ui::AccessibilityTraits attachRecommendTraits(qint64 entityType) {
  return entityType == ZQRouteOutsideAddress ? ui::TraitStaticText : ui::TraitButton;
}

QString hotKeywordLabel(const QString& keyword) { return QStringLiteral("热搜词,%1").arg(keyword); }
QString hotKeywordHint() { return QStringLiteral("轻点两下来搜索"); }

QString groupCellItemLabel(const QString& groupTitle, const QString& itemTitle) {
  return joined({groupTitle, itemTitle});
}

QString newBookListCellLabel(const QString& title, const QString& announcer, const QString& popular,
                             const QString& desc) {
  return joined({title, announcer, popular, desc});
}

QString categoryGroupItemLabel(const QString& title) { return QStringLiteral("书籍分类,%1").arg(title); }

bool fullLabelButtonIsElement(int itemType) { return itemType != 1; }

QString fullLabelButtonLabel(int itemType, bool selected, const QString& categoryName) {
  if (itemType == 0) return categoryGroupItemLabel(categoryName);
  if (itemType == 2 || itemType == 3)
    return selected ? QStringLiteral("收起分类") : QStringLiteral("更多%1分类").arg(categoryName);
  return QString();
}

QString squareListCellLabel(bool isListenerGroup, const QString& title, const QString& info1,
                            const QString& info2, const QString& desc) {
  const QString body = joined({title, info1, info2, desc});
  return isListenerGroup ? QStringLiteral("听友会,") + body : body;
}

ui::AccessibilityTraits sectionHeaderTraits() { return ui::TraitHeader; }
ui::AccessibilityTraits buttonTraits() { return ui::TraitButton; }

int containerElementCount(const QList<ui::View*>& elements) { return int(elements.size()); }

ui::View* containerElementAt(const QList<ui::View*>& elements, int index) {
  return index >= 0 && index < elements.size() ? elements.at(index) : nullptr;
}

int containerIndexOfElement(const QList<ui::View*>& elements, const ui::View* element) {
  for (int i = 0; i < elements.size(); ++i)
    if (elements.at(i) == element) return i;
  return ui::View::kNotFound;
}

}  // namespace zq::accessibility
