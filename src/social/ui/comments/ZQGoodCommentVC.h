#pragma once
// "精彩评论": every hot comment of one entity, paged, with the now-playing item. The
// conversation screen with a good-comment list as its section.
#include "social/ui/comments/ZQCommentDialogueVC.h"

namespace zq {

class ZQGoodCommentVC : public ZQCommentDialogueVC {
  Q_OBJECT
 public:
  explicit ZQGoodCommentVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  // An entity section in its good-comment mode, which loads when the screen starts it.
  void initCommentHelper() override;
};

}  // namespace zq
