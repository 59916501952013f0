#pragma once
// Full-screen coach marks: the screen dimmed with a few pictures pointing at a control,
// for the listen tab's recommend (type 4) and category (5) pages and the sub-category
// screen (6). Each shows until the person touches it once; the dismissal is kept in
// the user defaults under the type's key. At most one guide is current.
#include "platform/ui/View.h"

#include <QPointer>

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQGuideView : public ui::View {
 public:
  // Shows the guide of `type` in `view` (the key window when null) unless it was
  // dismissed by touch before; it becomes the current guide (or none when the type
  // builds nothing).
  static void showGuideWithType(int type, ui::View* view);
  static ZQGuideView* curGuideView();
  // The key deciding whether a guide shows: types 4 to 6 only.
  static QString typeStringWithType(int type);
  // The key stored on dismissal: types 0 to 6.
  static QString dismissKeyForType(int type);
  // The guide of type 4, 5 (only while a network is available) or 6; null otherwise.
  static ZQGuideView* initWithType(int type);
  // Removes the current guide without recording anything.
  static void dismiss();

  int type() const { return m_type; }
  ui::ImageView* guideImage() const { return m_guideImage; }
  ui::ImageView* guideImage2() const { return m_guideImage2; }

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  explicit ZQGuideView(int type);
  ui::ImageView* addPicture(const QString& name);
  void initListenerBarRecommendGuide();
  void initListenerBarCategoryGuide();
  void initSubCategoryGuide();
  int m_type = 0;
  ui::ImageView* m_guideImage = nullptr;
  ui::ImageView* m_guideImage2 = nullptr;
};

}  // namespace zq
