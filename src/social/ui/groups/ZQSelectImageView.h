#pragma once
// The picked picture of the post composer: a thumbnail with a close button on its
// top-right corner. On creation the picture is saved, fitted to 640 points on its long
// side, as a JPEG in documents/"lg_postImage" (the file the publisher uploads); the close
// button tells the owner, deletes the file and removes the thumbnail; a tap on the
// thumbnail shows the saved file full screen.
#include <QSizeF>
#include <QString>
#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
}  // namespace zq::ui

namespace zq {

inline constexpr const char* kPostImageFolder = "lg_postImage";

class ZQSelectImageView : public ui::View {
 public:
  static constexpr double kSavedMaxSide = 640;

  // Only the frame's origin is used: the size follows from the picture.
  ZQSelectImageView(const QRectF& frame, const ui::Image& image, QObject* parent = nullptr);
  // A saved file not given up goes with the view: the post was never handed on.
  ~ZQSelectImageView() override;

  // 150 on screens of resolution class 2 or less, else 200.
  static double maxThumbnailSide();

  const QSizeF& viewSize() const { return m_viewSize; }
  ui::ImageView* imageView() const { return m_imageView; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  // The saved JPEG; empty when saving failed.
  const QString& imagePath() const { return m_imagePath; }
  void setDeleteHandler(std::function<void()> handler) { m_deleteHandler = std::move(handler); }

  // Writes the fitted picture; returns the file's path, empty on failure.
  QString saveWithImage(const ui::Image& image);
  void deleteButtonClick();
  void tabImage();
  // Gives the saved file up: the view no longer owns it (the publisher does).
  void releaseImageFile() { m_imagePath.clear(); }

  void layoutSubviews() override;

 private:
  QSizeF m_viewSize;
  ui::ImageView* m_imageView = nullptr;
  ui::Button* m_deleteButton = nullptr;
  QString m_imagePath;
  std::function<void()> m_deleteHandler;
};

}  // namespace zq
