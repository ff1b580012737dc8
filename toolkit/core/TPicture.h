#pragma once

#include <memory>
#include <string_view>

#include "FrontEnd.h"

namespace toolkit {

// A picture. Copies share the pixels (one block of pixels, however many copies); assigning a
// picture copies it whole and never changes the source.
class TPicture {
  public:
    TPicture() = default;
    explicit TPicture(std::shared_ptr<PictureData> data) : data_(std::move(data)) {}

    // An embedded picture file by name ("Image1.bmp"); an empty picture if the program holds
    // no picture of that name.
    static TPicture fromFile(std::string_view name) {
        return TPicture(frontend::openPicture(name));
    }

    bool isEmpty() const { return !data_ || data_->width() <= 0 || data_->height() <= 0; }
    int width() const { return data_ ? data_->width() : 0; }
    int height() const { return data_ ? data_->height() : 0; }

    // True when one was copied from the other (or both are empty pictures of no file).
    bool sharesPixelsWith(const TPicture& other) const { return data_ == other.data_; }

    // The platform's pixels, for the front end that made them.
    PictureData* data() const { return data_.get(); }

  private:
    std::shared_ptr<PictureData> data_;
};

}  // namespace toolkit
