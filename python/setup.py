"""Builds the extension module with the project's own CMake build, then packages it with kestro/*.py.

pip install --no-build-isolation ./python (or make python) needs CMake, a C++20 compiler,
pybind11 and the build dependencies of the engine: the Debian packages that
scripts/ensure-dependencies.sh --with-python installs.
"""

import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("KESTRO_PYTHON_BUILD", PROJECT / "build-python")).resolve()
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"] \
            if shutil.which("ccache") else []
        subprocess.check_call(["cmake", "-S", str(PROJECT), "-B", str(build), *generator, *launcher,
                               "-DCMAKE_BUILD_TYPE=Release", f"-DPython3_EXECUTABLE={sys.executable}",
                               "-DKESTRO_BUILD_TESTS=OFF", "-DKESTRO_BUILD_BENCHMARKS=OFF",
                               "-DKESTRO_BUILD_PYTHON=ON"])
        subprocess.check_call(["cmake", "--build", str(build), "--target", "kestro_python",
                               "-j", str(os.cpu_count() or 2)])
        built = next((build / "python" / "kestro").glob("_kestro*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[Extension("kestro._kestro", sources=[])], cmdclass={"build_ext": CMakeBuild})
