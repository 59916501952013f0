#pragma once
// The spoken texts of the controls most screens share, in one place. Each control
// overrides the view layer's accessibility getters (or, where it builds its buttons
// once, stores them with a set-up call) and asks these functions, passing the values it
// holds now, so the texts follow the control's state. Texts are joined with an ASCII
// comma unless shown otherwise.
#include "platform/ui/View.h"

#include <QList>
#include <QString>

namespace zq {
class ZQEntity;
}


namespace zq::accessibility {

// ---- Tab bar ----
// A text tab: "<title>,标签", with ",内容有更新" while its badge shows.
QString tabItemLabel(const QString& title, bool badgeShown);
// Static text, and selected while the tab is.
ui::AccessibilityTraits tabItemTraits(bool selected);
// The tab's tag is its index among the four text tabs; the round play button in the
// middle is position 3 of 5, so the tabs speak 1, 2, 4 and 5.
QString tabItemValue(int tag);
int tabItemPosition(int tag);
// The round play button of the tab bar (traits: the platform's default).
QString tabPlayItemLabel();
QString tabPlayItemValue();
QString tabPlayItemHint();

// ---- Segmented title control ----
// Stores the texts on one title button: element, static text, "<title>,标签",
// "第<index>个按钮,共<count>个" (1-based index) and "轻点两下查看<title>".
void setupSegmentButton(ui::View* button, const QString& title, int index, int count);
QString segmentButtonLabel(const QString& title);
QString segmentButtonValue(int index, int count);
QString segmentButtonHint(const QString& title);
// The "more" button of the segment bar (traits: button).
QString segmentBarMoreButtonLabel(bool selected);

// ---- Navigation bar ----
// The navigation-bar button of the player family, by its button type and, for type 4,
// its use type; traits: button.
QString navigationBarButtonLabel(int buttonType, int useType);

// ---- Entities (banners, attached recommendations, split ads) ----
// "<type word>,<name>", the description standing in for a missing name; an entity type
// without a type word speaks the name (or description) alone.
QString entityLabel(const QString& typeWord, const QString& name, const QString& desc);
// The same with the router's type word for the entity's type.
QString entityLabel(const ZQEntity& entity);
// An attached recommendation: static text for an outside link (type 7), else a button.
ui::AccessibilityTraits attachRecommendTraits(qint64 entityType);

// ---- Search ----
QString hotKeywordLabel(const QString& keyword);
QString hotKeywordHint();

// ---- List rows and grids ----
QString groupCellItemLabel(const QString& groupTitle, const QString& itemTitle);
QString newBookListCellLabel(const QString& title, const QString& announcer, const QString& popular,
                             const QString& desc);
QString categoryGroupItemLabel(const QString& title);
// A category button by its item's type: 0 a category, 2 and 3 the more/fold button,
// 1 not an element.
bool fullLabelButtonIsElement(int itemType);
QString fullLabelButtonLabel(int itemType, bool selected, const QString& categoryName);
QString squareListCellLabel(bool isListenerGroup, const QString& title, const QString& info1,
                            const QString& info2, const QString& desc);
ui::AccessibilityTraits sectionHeaderTraits();  // header
ui::AccessibilityTraits buttonTraits();         // button

// A container's elements in the order of `elements`.
int containerElementCount(const QList<ui::View*>& elements);
ui::View* containerElementAt(const QList<ui::View*>& elements, int index);
int containerIndexOfElement(const QList<ui::View*>& elements, const ui::View* element);

}  // namespace zq::accessibility
