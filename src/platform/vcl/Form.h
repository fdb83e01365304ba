#pragma once
// A headless form: the name it is known by and its bounds and caption, kept as plain values. Dialogs
// and panels derive from it; nothing is drawn.
#include <string>
#include <utility>

class TForm {
public:
    TForm() = default;
    explicit TForm(std::string name) : name_(std::move(name)) {}
    virtual ~TForm() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    int Top() const { return top_; }
    void SetTop(int top) { top_ = top; }
    int Left() const { return left_; }
    void SetLeft(int left) { left_ = left; }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    void SetBounds(int left, int top, int width, int height);
    // Key presses go to the form before the control in focus.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }

private:
    std::string name_;
    std::string caption_;
    int top_ = 0;
    int left_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool keyPreview_ = false;
};
