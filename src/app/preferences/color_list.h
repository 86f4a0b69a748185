#pragma once

#include <QComboBox>

#include "core/settings/font_style.h"

namespace nuvel {

// A drop-down list of sixteen colours, each shown as a swatch.
class TColorList : public QComboBox {
 public:
  TColorList(QWidget* parent, int id);

  Color GetColor() const;
  // Black when the list does not have that colour.
  void SelectColor(Color color);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace nuvel
