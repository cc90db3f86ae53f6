#pragma once

#include "kit/looping_indicator.h"

namespace Gallery {

// The kit's circular spinner in the preview theme's primary colour.
class GallerySpinner : public LoopingIndicator {
    Q_OBJECT
public:
    explicit GallerySpinner(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Gallery
