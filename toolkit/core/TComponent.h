#pragma once

#include <string>

namespace toolkit {

class TForm;

// Anything the form owns: it has a name (Kivo4, Timer11) by which code and tests find it, and
// lives as long as its form.
class TComponent {
  public:
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    TForm& Owner() const { return owner_; }

  protected:
    TComponent(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  private:
    TForm& owner_;
    std::string name_;
};

}  // namespace toolkit
