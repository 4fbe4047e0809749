/*
 * Saves a variable's old state on construction and restores it on destruction, so objects that
 * share a name must nest.
 */
#pragma once
// Sets an environment variable for the life of the object (nullptr: unset).

#include <QByteArray>
#include <QtGlobal>

class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Not copied: the string must outlive the object.
    const char* name_;
    // Tells a set but empty variable from an unset one; saved_ is empty for both.
    bool wasSet_;
    QByteArray saved_;
};
