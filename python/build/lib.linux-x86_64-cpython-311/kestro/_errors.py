"""The exception of bad input."""


class InputError(ValueError):
    """Input the engine cannot read: ``path`` names the field (``stages[2].tieBacks[1].depth``,
    arrays counted from 1) or the record (``problem 1, wall record, value 3``), ``line`` the line of
    the file (0 when the field has no line of its own), ``message`` what is wrong. ``errors`` holds
    every fault found, as (path, line, message), the first of them in the attributes."""

    def __init__(self, errors, file_name="input"):
        self.errors = [tuple(e) for e in errors]
        self.path, self.line, self.message = self.errors[0]
        self.file_name = file_name
        super().__init__(self.message if self.message.startswith(file_name)
                         else f"{file_name}: {self.path}, line {self.line}: {self.message}")


def raise_faults(faults, file_name):
    if faults:
        raise InputError(faults, file_name)
