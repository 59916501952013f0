#pragma once
// Blurred, tinted copies of images (cover backgrounds) and the small image operations
// built around them: grey copies, proportional scaling, the average colour, crops and
// drawing one image over another.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <optional>

#include "platform/ui/Image.h"

namespace zq {

inline constexpr double kDefaultBlurRadius = 20;
inline constexpr double kDefaultSaturationDeltaFactor = 1.4;

// Three box passes on a premultiplied ARGB32 image in place, each of `boxSize` pixels
// (odd), horizontally and vertically, edges extended. Running sums: linear in the pixel
// count whatever the box.
void boxBlurThreePasses(QImage& image, int boxSize);
// The box of the three-pass approximation of a Gaussian of `radiusPixels`: radius ×
// 3·√(2π)/4 + 0.5, truncated, made odd; 0 when there is nothing to blur.
int blurBoxSize(double radiusPixels);

// The blur core: `radius` in points (× the device scale), then saturation raised or
// lowered by `saturationDeltaFactor` (luma 0.2126, 0.7152, 0.0722), then `tint` filled
// over with its own alpha. A wide blur is done as backdrops usually are: the image is
// averaged down, blurred and saturated at the lower resolution and enlarged bilinearly,
// with the spread of three full-resolution box passes; with a mask the blurred result shows only where the mask's
// alpha allows and the image itself elsewhere. A null image or one below 1 point in a
// side gives a null image.
ui::Image applyBlurWithRadius(const ui::Image& image, double radius, const QColor& tint,
                              double saturationDeltaFactor, const ui::Image& maskImage = {});
ui::Image blurImage(const ui::Image& image);
ui::Image blurImageWithRadius(const ui::Image& image, double radius);
ui::Image blurImageWithRadius(const ui::Image& image, double radius, const QColor& tint);
ui::Image blurImageWithMask(const ui::Image& image, const ui::Image& mask);
// Only the rectangle (points) is blurred; the rest stays as it was.
ui::Image blurImageAtFrame(const ui::Image& image, const QRectF& frame);
ui::Image applyBlurWithRadius(const ui::Image& image, double radius, const QColor& tint, double saturationDeltaFactor,
                              const ui::Image& maskImage, const QRectF& frame);

// 8-bit grey copy at one pixel per point (transparent parts turn black); null for a
// null image.
ui::Image grayScale(const ui::Image& image);
// Proportional copies at the device scale.
ui::Image scaleWithFixedWidth(const ui::Image& image, double width);
ui::Image scaleWithFixedHeight(const ui::Image& image, double height);
// The average colour of all pixels, weighted by their alpha; straight (not
// premultiplied) components. Invalid for a null image.
QColor averageColor(const ui::Image& image);
// The part inside `frame` (points), at the image's scale and orientation.
ui::Image croppedImageAtFrame(const ui::Image& image, const QRectF& frame);
// This image with `other` drawn over it at `rect`'s origin at its own size.
ui::Image addImageToImage(const ui::Image& image, const ui::Image& other, const QRectF& rect);

}  // namespace zq
