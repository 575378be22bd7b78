"""python -m kestro study STUDY.toml [--workers N] [--scheduler ADDRESS] [--output FILE]"""

import sys

from ._cli import main

sys.exit(main(sys.argv[1:]))
