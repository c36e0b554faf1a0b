#pragma once
// The long-lived windows and data modules, made in the fixed start order and destroyed in reverse,
// the main window last, so every other window may still read the main window while it goes.
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The command line with every argument that names an existing file made absolute, so the file
// is found from another working directory (a running instance that takes the line over).
QStringList AbsoluteFileArguments(const QStringList& Arguments);

class TApplicationObjects
{
public:
    TApplicationObjects();
    ~TApplicationObjects();
    TApplicationObjects(const TApplicationObjects&) = delete;
    TApplicationObjects& operator=(const TApplicationObjects&) = delete;

    // Creates all 31 objects and sets their global instances; Arguments is the command line
    // without the program name.
    void CreateAll(const QStringList& Arguments = {});
    // Class names in the order they were created.
    const QStringList& CreationOrder() const { return FOrder; }

private:
    template <typename T>
    void Create(T*& Global, const char* ClassName, std::function<T*()> Make);
    // The program-wide keys reach the main window's commands through the keyboard's target.
    void ConnectKeyTarget();

    QStringList FOrder;
    std::vector<std::function<void()>> FDestroy;   // run last first
};
