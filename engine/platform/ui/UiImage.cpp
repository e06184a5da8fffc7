/*
 * Registers the image component and its two enums for reflection, so that its fields can be
 * reached by name.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Registry.h"

KR_REGISTER(UiImage) {
  using kr::UiImage;
  // The numbers follow the order of the enumerators in UiImage.h, so a reordering there must be
  // repeated here.
  kr::RegisterEnum<kr::ImageShape>("ImageShape", {{"Rect", 0}, {"RoundedRect", 1}, {"Circle", 2}, {"Ring", 3}});
  kr::RegisterEnum<kr::FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
  kr::RegisterClass<UiImage>("Image")
      .Base<kr::Graphic>("Graphic")
      .Field("sprite", &UiImage::sprite)
      .Field("shape", &UiImage::shape)
      .Field("cornerRadius", &UiImage::cornerRadius)
      .Field("ringThickness", &UiImage::ringThickness)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("fillMethod", &UiImage::fillMethod);
}
