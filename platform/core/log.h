// The app's log: plain text lines, kept in memory for the script driver and echoed where the host wants.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

class Log {
 public:
  using Sink = std::function<void(std::string_view)>;
  // Longer lines are cut, and control characters escaped (see printable.h).
  static constexpr size_t kMaxLineBytes = 1000;

  // Every line kept, oldest first. The text lives in one buffer, so a line costs no allocation
  // of its own once the buffer has grown.
  class Lines {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = std::string_view;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = std::string_view;
      iterator(const Lines* lines, size_t i) : lines_(lines), i_(i) {}
      std::string_view operator*() const { return (*lines_)[i_]; }
      iterator& operator++() {
        ++i_;
        return *this;
      }
      bool operator==(const iterator& o) const { return i_ == o.i_; }
      bool operator!=(const iterator& o) const { return i_ != o.i_; }

     private:
      const Lines* lines_;
      size_t i_;
    };
    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const {
      const size_t from = i == 0 ? 0 : ends_[i - 1];
      return std::string_view(text_).substr(from, ends_[i] - from);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

   private:
    friend class Log;
    std::string text_;
    std::vector<size_t> ends_;  // where each line ends in text_
  };

  void Write(std::string_view line);
  // The parts joined into one line, without a temporary string for the whole.
  void Write(std::initializer_list<std::string_view> parts);
  const Lines& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  // Where lines go besides memory (stderr on the desktop); empty for none.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Clear() {
    lines_.text_.clear();
    lines_.ends_.clear();
  }

 private:
  Lines lines_;
  std::string joined_;  // scratch for the parts of a line; keeps its storage
  Sink sink_;
};

}  // namespace ql
