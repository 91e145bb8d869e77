// The targeting sent with every ad load: only keywords today. Built with AdRequest::Builder so
// a call site reads like the mobile SDKs it stands in for.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kits {

class AdRequest {
  public:
    class Builder;

    const std::vector<std::string>& Keywords() const { return keywords_; }

  private:
    std::vector<std::string> keywords_;
};

class AdRequest::Builder {
  public:
    Builder& AddKeyword(std::string keyword) {
        request_.keywords_.push_back(std::move(keyword));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace kits
