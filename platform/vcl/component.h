// SPDX-License-Identifier: MIT
#pragma once

// The root classes of the toolkit: every object, and the components that an
// owner frees (the application owns its forms, a form its components).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

// An event that passes the object it comes from.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
  public:
    // Joins the owner's components; the owner frees it. No owner: the
    // creator frees it.
    explicit TComponent(TComponent* AOwner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Frees the owned components, the newest first, and leaves the owner.
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string Name) { name_ = std::move(Name); }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int Index) const;
    TComponent* FindComponent(std::string_view Name) const;

  protected:
    void DestroyComponents();

  private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};
